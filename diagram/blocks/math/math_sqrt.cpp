/*
 * Sets up the square-root block and keeps two field orders, one for the stored record and one for
 * the run record.
 */
#include "diagram/blocks/math/math_sqrt.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathSqrt)

CMathSqrt::CMathSqrt(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::SQRT, 1); }

void CMathSqrt::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_cutOff, m_bias, m_k); }

// With cut-off 0.5, k 2 and Bias 3 this gives 0.5, 2, 3, while ExchangeParams gives 0.5, 3, 2, so
// the two lists cannot be merged.
void CMathSqrt::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_cutOff, m_k, m_bias); }

void CMathSqrt::DrawFace(const BlockFace& face) const
{
    face.Lines({{6, 20}, {7, 18}, {9, 22}, {13, 10}, {25, 10}});
}

} // namespace dcs::diagram
