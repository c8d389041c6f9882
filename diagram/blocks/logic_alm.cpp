/*
 * Builds CLogicAlm from a rectangle, initialised with the code 44.
 */
#include "diagram/blocks/logic_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicAlm)

CLogicAlm::CLogicAlm(const CRect& rect) : CQvRect(rect) { InitBlock(44, 1); }

} // namespace dcs::diagram
