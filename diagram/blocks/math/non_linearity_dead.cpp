/*
 * Sets up the dead-zone block, exchanges its slope and band limits in one fixed order, and hands
 * its curve pieces to the shared graph drawing.
 */
#include "diagram/blocks/math/non_linearity_dead.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityDead)

CNonLinearityDead::CNonLinearityDead(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::DEAD, 1);
}

void CNonLinearityDead::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k, m_d1, m_d2); }

void CNonLinearityDead::DrawFace(const BlockFace& face) const
{
    // The pieces leave the horizontal axis (depth 15) at x 17 and 23, three units either side of
    // the vertical axis at x 20, so the gap reads as the dead band.
    DrawCharacteristic(face, {{{17, 15}, {8, 24}},
                              {{23, 15}, {32, 6}}});
}

} // namespace dcs::diagram
