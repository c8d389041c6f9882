#include "diagram/blocks/analog/choice_dosel.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceDosel)

CChoiceDosel::CChoiceDosel(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DOSEL, 1); }

} // namespace dcs::diagram
