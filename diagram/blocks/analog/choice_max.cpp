#include "diagram/blocks/analog/choice_max.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceMax)

CChoiceMax::CChoiceMax(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MAX, 1); }

} // namespace dcs::diagram
