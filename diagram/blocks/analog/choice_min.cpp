/*
 * Sets up a block made from a rectangle with code MIN.
 */
#include "diagram/blocks/analog/choice_min.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceMin)

CChoiceMin::CChoiceMin(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MIN, 1); }

} // namespace dcs::diagram
