/*
 * Sets up the exponential block, passes its parameters through the archive and draws its face.
 */
#include "diagram/blocks/math/math_exp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathExp)

CMathExp::CMathExp(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::EXP, 1); }

void CMathExp::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_a, m_k, m_bias); }

void CMathExp::DrawFace(const BlockFace& face) const
{
    face.Text(20, {6, 5}, "a");
    // Smaller and 1 higher than the a, so it reads as an exponent.
    face.Text(15, {18, 4}, "x");
}

} // namespace dcs::diagram
