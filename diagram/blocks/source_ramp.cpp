/*
 * Implements the CSourceRamp block; construction from a rectangle initialises it with type 1.
 */
#include "diagram/blocks/source_ramp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRamp)

CSourceRamp::CSourceRamp(const CRect& rect) : CQvRect(rect) { InitBlock(1, 1); }

} // namespace dcs::diagram
