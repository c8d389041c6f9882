#include "diagram/blocks/math/math_add.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathAdd)

CMathAdd::CMathAdd(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::ADD, 1); }

} // namespace dcs::diagram
