/*
 * Registers CTimerEx as a rectangle object with type code 101.
 */
#include "diagram/blocks/timer_ex.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimerEx)

CTimerEx::CTimerEx(const CRect& rect) : CQvRect(rect) { InitBlock(101, 1); }

} // namespace dcs::diagram
