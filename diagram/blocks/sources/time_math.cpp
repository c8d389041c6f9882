/*
 * Exchanges a single operation number and draws a face with two inputs and one output.
 */
#include "diagram/blocks/sources/time_math.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeMath)

CTimeMath::CTimeMath(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::TIMEMATH, 1); }

// A word here but an int32 in the run record, so the two exchanges cannot be merged.
void CTimeMath::ExchangeParams(CArchive& ar) { ExchangeWord(ar, m_nOperation); }

void CTimeMath::ExchangeRunParams(CArchive& ar) { ar.Exchange(m_nOperation); }

void CTimeMath::DrawFace(const BlockFace& face) const
{
    face.Text(10, {12, 11}, "T(x)");
    face.Text(6, {5, 8}, "TI1");
    face.Text(6, {5, 18}, "TI2");
    face.Text(6, {29, 13}, "TO");
}

} // namespace dcs::diagram
