/*
 * Sets up the division block and draws a division sign beside the pin names shared with other
 * two-input blocks.
 */
#include "diagram/blocks/math/math_div.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathDiv)

CMathDiv::CMathDiv(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::DIV, 1); }

void CMathDiv::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k1, m_k2, m_bias); }

void CMathDiv::DrawFace(const BlockFace& face) const
{
    face.Lines({{20, 22}, {30, 22}});
    // Short slanted strokes above and below the bar at 22 serve as the dots.
    face.Lines({{24, 18}, {26, 20}});
    face.Lines({{23, 25}, {26, 27}});
    DrawTwoInputPinNames(face);
}

} // namespace dcs::diagram
