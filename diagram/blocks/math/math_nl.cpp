/*
 * Sets up the logarithm block, passes base, factor and bias through the archive and draws its
 * sign.
 */
#include "diagram/blocks/math/math_nl.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathNl)

CMathNl::CMathNl(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::NL, 1); }

void CMathNl::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_a, m_k, m_bias); }

void CMathNl::DrawFace(const BlockFace& face) const
{
    face.Text(18, {9, 5}, "ln");
}

} // namespace dcs::diagram
