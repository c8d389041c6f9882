#include "diagram/blocks/sources/time_delay_off.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeDelayOff)

CTimeDelayOff::CTimeDelayOff(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DELAYOFF, 1); }

} // namespace dcs::diagram
