#include "diagram/blocks/math/math_sub.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathSub)

CMathSub::CMathSub(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SUB, 1); }

} // namespace dcs::diagram
