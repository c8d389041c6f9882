#include "diagram/blocks/logic/cyc_timer.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CCycTimer)

CCycTimer::CCycTimer(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::CYCLETIMER, 1); }

} // namespace dcs::diagram
