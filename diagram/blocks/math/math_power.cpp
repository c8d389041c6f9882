/*
 * Sets up the power block, passes its parameters through the archive and draws x with a raised,
 * smaller a.
 */
#include "diagram/blocks/math/math_power.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathPower)

CMathPower::CMathPower(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::POWER, 1); }

void CMathPower::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_a, m_k, m_bias); }

void CMathPower::DrawFace(const BlockFace& face) const
{
    face.Text(20, {6, 5}, "x");
    face.Text(15, {18, 4}, "a");
}

} // namespace dcs::diagram
