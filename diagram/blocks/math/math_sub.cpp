/*
 * Sets up the subtraction block, passes its two coefficients through a single exchange and draws
 * its sign above shared pin labels.
 */
#include "diagram/blocks/math/math_sub.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathSub)

CMathSub::CMathSub(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::SUB, 1); }

// The order is the file format: swapping the two would exchange the coefficients of diagrams
// already saved.
void CMathSub::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k1, m_k2); }

void CMathSub::DrawFace(const BlockFace& face) const
{
    face.Lines({{20, 23}, {30, 23}});
    DrawTwoInputPinNames(face);
}

} // namespace dcs::diagram
