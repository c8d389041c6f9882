#include "diagram/blocks/math/math_div.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathDiv)

CMathDiv::CMathDiv(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DIV, 1); }

} // namespace dcs::diagram
