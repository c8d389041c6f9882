#include "diagram/blocks/sources/time_pulse.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimePulse)

CTimePulse::CTimePulse(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::PULSE, 1); }

} // namespace dcs::diagram
