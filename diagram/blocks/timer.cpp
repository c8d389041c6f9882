/*
 * Registers CTimer as a rectangle object with type code 67.
 */
#include "diagram/blocks/timer.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimer)

CTimer::CTimer(const CRect& rect) : CQvRect(rect) { InitBlock(67, 1); }

} // namespace dcs::diagram
