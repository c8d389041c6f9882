/*
 * Sends eight date, time and comparison fields through one visitor, as words when stored and as
 * int32 in the run record.
 */
#include "diagram/blocks/sources/time_cond.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeCond)

CTimeCond::CTimeCond(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::TIMECOND, 1); }

void CTimeCond::ExchangeParams(CArchive& ar)
{
    // The visitor's list fixes the record order for both directions; reordering it would misread
    // stored diagrams.
    forEachField([&](int& v) { ExchangeWord(ar, v); });
}

void CTimeCond::ExchangeRunParams(CArchive& ar)
{
    forEachField([&](int& v) { ar.Exchange(v); });
}

void CTimeCond::DrawFace(const BlockFace& face) const
{
    face.Text(10, {15, 11}, "TC");
    face.Text(6, {5, 13}, "TI");
    face.Text(6, {29, 13}, "TO");
}

} // namespace dcs::diagram
