/*
 * Registers CTimeMath as a rectangle object with type code 65.
 */
#include "diagram/blocks/time_math.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeMath)

CTimeMath::CTimeMath(const CRect& rect) : CQvRect(rect) { InitBlock(65, 1); }

} // namespace dcs::diagram
