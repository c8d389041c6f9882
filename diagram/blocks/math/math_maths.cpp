#include "diagram/blocks/math/math_maths.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathMaths)

CMathMaths::CMathMaths(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MATHS, 1); }

} // namespace dcs::diagram
