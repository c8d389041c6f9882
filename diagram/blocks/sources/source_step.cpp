#include "diagram/blocks/sources/source_step.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceStep)

CSourceStep::CSourceStep(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::STEP, 1); }

} // namespace dcs::diagram
