/*
 * Sets up a block made from a rectangle with code HIALM.
 */
#include "diagram/blocks/analog/choice_hi.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceHi)

CChoiceHi::CChoiceHi(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::HIALM, 1); }

} // namespace dcs::diagram
