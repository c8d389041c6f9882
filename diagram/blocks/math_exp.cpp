/*
 * Implements the CMathExp block; construction from a rectangle initialises it with type 14.
 */
#include "diagram/blocks/math_exp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathExp)

CMathExp::CMathExp(const CRect& rect) : CQvRect(rect) { InitBlock(14, 1); }

} // namespace dcs::diagram
