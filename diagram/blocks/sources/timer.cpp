#include "diagram/blocks/sources/timer.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimer)

CTimer::CTimer(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::TIMER, 1); }

} // namespace dcs::diagram
