/*
 * Builds CLogicNot from a rectangle, initialised with the code 37.
 */
#include "diagram/blocks/logic_not.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicNot)

CLogicNot::CLogicNot(const CRect& rect) : CQvRect(rect) { InitBlock(37, 1); }

} // namespace dcs::diagram
