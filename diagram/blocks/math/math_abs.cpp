/*
 * Sets up the absolute value block, passes its factor and bias through the archive and draws |x|
 * on its face.
 */
#include "diagram/blocks/math/math_abs.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathAbs)

CMathAbs::CMathAbs(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::ABS, 1); }

void CMathAbs::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k, m_bias); }

void CMathAbs::DrawFace(const BlockFace& face) const
{
    face.Text(20, {11, 5}, "x");
    face.Lines({{6, 10}, {6, 22}});
    face.Lines({{22, 10}, {22, 22}});
}

} // namespace dcs::diagram
