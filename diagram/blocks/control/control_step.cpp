#include "diagram/blocks/control/control_step.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlStep)

CControlStep::CControlStep(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::STEPCTL, 2); }

} // namespace dcs::diagram
