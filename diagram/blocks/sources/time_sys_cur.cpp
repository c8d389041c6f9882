#include "diagram/blocks/sources/time_sys_cur.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeSysCur)

CTimeSysCur::CTimeSysCur(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SYSTIME, 1); }

} // namespace dcs::diagram
