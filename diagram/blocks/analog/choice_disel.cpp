#include "diagram/blocks/analog/choice_disel.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceDisel)

CChoiceDisel::CChoiceDisel(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DISEL, 1); }

} // namespace dcs::diagram
