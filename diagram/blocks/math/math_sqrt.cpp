#include "diagram/blocks/math/math_sqrt.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathSqrt)

CMathSqrt::CMathSqrt(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SQRT, 1); }

} // namespace dcs::diagram
