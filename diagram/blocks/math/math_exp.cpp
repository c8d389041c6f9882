#include "diagram/blocks/math/math_exp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathExp)

CMathExp::CMathExp(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::EXP, 1); }

} // namespace dcs::diagram
