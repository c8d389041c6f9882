/*
 * Sets up the three-level switch block, exchanges its parameters in one fixed order, and draws the
 * steps on the shared graph.
 */
#include "diagram/blocks/math/non_linearity_switch.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearitySwitch)

CNonLinearitySwitch::CNonLinearitySwitch(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::SWITCH, 1);
}

void CNonLinearitySwitch::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_d, m_y, m_bias); }

void CNonLinearitySwitch::DrawFace(const BlockFace& face) const
{
    // The steps stand at x 14 and 26, six units either side of the vertical axis, and their levels
    // at depths 22 and 8 lie seven units below and above the horizontal one.
    DrawCharacteristic(face, {{{14, 15}, {14, 22}, {6, 22}},
                              {{26, 15}, {26, 8}, {34, 8}}});
}

} // namespace dcs::diagram
