/*
 * Builds CLogicXor from a rectangle, initialised with the code 38.
 */
#include "diagram/blocks/logic_xor.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicXor)

CLogicXor::CLogicXor(const CRect& rect) : CQvRect(rect) { InitBlock(38, 1); }

} // namespace dcs::diagram
