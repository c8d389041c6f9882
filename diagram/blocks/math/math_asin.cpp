#include "diagram/blocks/math/math_asin.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathAsin)

CMathAsin::CMathAsin(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::ASIN, 1); }

} // namespace dcs::diagram
