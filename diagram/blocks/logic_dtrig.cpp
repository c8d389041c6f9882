/*
 * Builds CLogicDtrig from a rectangle, initialised with the code 41.
 */
#include "diagram/blocks/logic_dtrig.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicDtrig)

CLogicDtrig::CLogicDtrig(const CRect& rect) : CQvRect(rect) { InitBlock(41, 1); }

} // namespace dcs::diagram
