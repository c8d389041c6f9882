#include "diagram/blocks/analog/choice_opsel.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceOpsel)

CChoiceOpsel::CChoiceOpsel(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::OPSEL, 1); }

} // namespace dcs::diagram
