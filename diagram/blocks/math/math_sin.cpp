#include "diagram/blocks/math/math_sin.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathSin)

CMathSin::CMathSin(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SIN, 1); }

} // namespace dcs::diagram
