/*
 * Sets up the magnetic-amplifier block, exchanges its two zones and output level in one fixed
 * order, and draws a three-level curve on the shared graph.
 */
#include "diagram/blocks/math/non_linearity_magamp.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityMagamp)

CNonLinearityMagamp::CNonLinearityMagamp(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::MAGAMP, 1);
}

void CNonLinearityMagamp::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_d, m_m, m_y); }

void CNonLinearityMagamp::DrawFace(const BlockFace& face) const
{
    // Each side has two vertical strokes three units apart, x 14 and 17 on the left and 23 and 26
    // on the right, showing the separate switching points of the hysteresis.
    DrawCharacteristic(face, {{{6, 22}, {17, 22}, {17, 15}},
                              {{14, 15}, {14, 22}},
                              {{23, 15}, {23, 8}, {34, 8}},
                              {{26, 8}, {26, 15}}});
}

} // namespace dcs::diagram
