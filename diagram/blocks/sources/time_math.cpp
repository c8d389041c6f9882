#include "diagram/blocks/sources/time_math.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeMath)

CTimeMath::CTimeMath(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::TIMEMATH, 1); }

} // namespace dcs::diagram
