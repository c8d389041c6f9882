/*
 * Implements the CMathDiv block; construction from a rectangle initialises it with type 11.
 */
#include "diagram/blocks/math_div.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathDiv)

CMathDiv::CMathDiv(const CRect& rect) : CQvRect(rect) { InitBlock(11, 1); }

} // namespace dcs::diagram
