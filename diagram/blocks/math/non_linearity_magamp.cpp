#include "diagram/blocks/math/non_linearity_magamp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityMagamp)

CNonLinearityMagamp::CNonLinearityMagamp(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MAGAMP, 1); }

} // namespace dcs::diagram
