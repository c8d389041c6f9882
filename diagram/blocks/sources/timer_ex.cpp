#include "diagram/blocks/sources/timer_ex.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimerEx)

CTimerEx::CTimerEx(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::TIMEREX, 1); }

} // namespace dcs::diagram
