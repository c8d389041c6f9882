#include "diagram/blocks/math/math_abs.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathAbs)

CMathAbs::CMathAbs(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::ABS, 1); }

} // namespace dcs::diagram
