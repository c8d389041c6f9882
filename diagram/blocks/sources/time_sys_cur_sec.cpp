/*
 * Sets the SYSTIMESEC type code and draws a face with just a title, without any pin name.
 */
#include "diagram/blocks/sources/time_sys_cur_sec.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeSysCurSec)

CTimeSysCurSec::CTimeSysCurSec(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::SYSTIMESEC, 1);
}

void CTimeSysCurSec::DrawFace(const BlockFace& face) const { face.Text(10, {15, 16}, "SCT2"); }

} // namespace dcs::diagram
