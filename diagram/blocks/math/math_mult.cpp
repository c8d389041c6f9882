/*
 * Sets up the multiplication block, passes its two factors and bias through the archive, and draws
 * two crossing strokes beside the shared two-input pin names.
 */
#include "diagram/blocks/math/math_mult.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathMult)

CMathMult::CMathMult(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::MULT, 1); }

void CMathMult::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k1, m_k2, m_bias); }

void CMathMult::DrawFace(const BlockFace& face) const
{
    face.Lines({{21, 18}, {30, 27}});
    face.Lines({{21, 26}, {30, 17}});
    DrawTwoInputPinNames(face);
}

} // namespace dcs::diagram
