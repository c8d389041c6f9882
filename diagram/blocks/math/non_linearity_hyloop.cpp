/*
 * Sets up the hysteresis switch, exchanges its threshold and two levels in one fixed order, and
 * draws the loop on the shared graph.
 */
#include "diagram/blocks/math/non_linearity_hyloop.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityHyloop)

CNonLinearityHyloop::CNonLinearityHyloop(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::HYLOOP, 1);
}

void CNonLinearityHyloop::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_d, m_y1, m_y2); }

void CNonLinearityHyloop::DrawFace(const BlockFace& face) const
{
    // The jump up at x 24 and the jump down at x 16 lie four units either side of the axis at x
    // 20, which opens the loop.
    DrawCharacteristic(face, {{{6, 20}, {24, 20}, {24, 10}},
                              {{34, 10}, {16, 10}, {16, 20}}});
}

} // namespace dcs::diagram
