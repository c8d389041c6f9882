#include "diagram/blocks/sources/time_cond.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeCond)

CTimeCond::CTimeCond(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::TIMECOND, 1); }

} // namespace dcs::diagram
