#include "diagram/blocks/sources/source_ramp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRamp)

CSourceRamp::CSourceRamp(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RAMP, 1); }

} // namespace dcs::diagram
