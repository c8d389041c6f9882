#include "diagram/blocks/sources/time_sys_cur_sec.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeSysCurSec)

CTimeSysCurSec::CTimeSysCurSec(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SYSTIMESEC, 1); }

} // namespace dcs::diagram
