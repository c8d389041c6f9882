#include "diagram/blocks/math/math_mult.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathMult)

CMathMult::CMathMult(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MULT, 1); }

} // namespace dcs::diagram
