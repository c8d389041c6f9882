#include "diagram/blocks/math/math_nl.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathNl)

CMathNl::CMathNl(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::NL, 1); }

} // namespace dcs::diagram
