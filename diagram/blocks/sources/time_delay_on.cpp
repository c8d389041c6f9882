#include "diagram/blocks/sources/time_delay_on.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeDelayOn)

CTimeDelayOn::CTimeDelayOn(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DELAYON, 1); }

} // namespace dcs::diagram
