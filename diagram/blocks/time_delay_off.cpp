/*
 * Registers CTimeDelayOff as a rectangle object with type code 71.
 */
#include "diagram/blocks/time_delay_off.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeDelayOff)

CTimeDelayOff::CTimeDelayOff(const CRect& rect) : CQvRect(rect) { InitBlock(71, 1); }

} // namespace dcs::diagram
