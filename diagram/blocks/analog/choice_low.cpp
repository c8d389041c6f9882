#include "diagram/blocks/analog/choice_low.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceLow)

CChoiceLow::CChoiceLow(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::LOWSEL, 1); }

} // namespace dcs::diagram
