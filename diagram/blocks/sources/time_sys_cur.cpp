/*
 * Sets the SYSTIME type code and draws a face whose six output names stand 10 units apart, from
 * depth 7 for the year to 57 for the second.
 */
#include "diagram/blocks/sources/time_sys_cur.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeSysCur)

CTimeSysCur::CTimeSysCur(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::SYSTIME, 1); }

void CTimeSysCur::DrawFace(const BlockFace& face) const
{
    face.Text(15, {5, 28}, "SCT");
    face.Text(8, {25, 7}, "Year");
    face.Text(8, {25, 17}, "Month");
    face.Text(8, {30, 27}, "Day");
    face.Text(8, {30, 37}, "Hour");
    face.Text(8, {20, 47}, "Minute");
    face.Text(8, {20, 57}, "Second");
}

} // namespace dcs::diagram
