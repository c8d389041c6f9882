/*
 * Sets up the amplitude alarm block, exchanges its band and two limits, and draws a two-letter
 * symbol.
 */
#include "diagram/blocks/math/non_linearity_range_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRangeAlm)

CNonLinearityRangeAlm::CNonLinearityRangeAlm(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RANGEALM, 1);
}

// The band comes first here but last in CNonLinearityRatioAlm, so the two lists are not
// interchangeable.
void CNonLinearityRangeAlm::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_alarmBand, m_alarmHigh, m_alarmLow); }

void CNonLinearityRangeAlm::DrawFace(const BlockFace& face) const { face.Text(15, {13, 8}, "AA"); }

} // namespace dcs::diagram
