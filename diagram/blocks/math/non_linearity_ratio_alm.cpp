/*
 * Sets up the rate alarm block, exchanges its two limits and band, and draws a two-letter symbol.
 */
#include "diagram/blocks/math/non_linearity_ratio_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRatioAlm)

CNonLinearityRatioAlm::CNonLinearityRatioAlm(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RATIOALM, 1);
}

// The band comes last here but first in CNonLinearityRangeAlm, so the two lists are not
// interchangeable.
void CNonLinearityRatioAlm::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_alarmHigh, m_alarmLow, m_alarmBand); }

void CNonLinearityRatioAlm::DrawFace(const BlockFace& face) const { face.Text(15, {13, 8}, "VA"); }

} // namespace dcs::diagram
