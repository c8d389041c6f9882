#include "diagram/blocks/analog/choice_med.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceMed)

CChoiceMed::CChoiceMed(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MED, 1); }

} // namespace dcs::diagram
