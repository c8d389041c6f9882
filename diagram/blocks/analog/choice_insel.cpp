#include "diagram/blocks/analog/choice_insel.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceInsel)

CChoiceInsel::CChoiceInsel(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::INSEL, 1); }

} // namespace dcs::diagram
