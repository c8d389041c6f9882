/*
 * Registers CTimeSysCur as a rectangle object with type code 104.
 */
#include "diagram/blocks/time_sys_cur.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeSysCur)

CTimeSysCur::CTimeSysCur(const CRect& rect) : CQvRect(rect) { InitBlock(104, 1); }

} // namespace dcs::diagram
