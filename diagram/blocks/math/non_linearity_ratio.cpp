#include "diagram/blocks/math/non_linearity_ratio.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRatio)

CNonLinearityRatio::CNonLinearityRatio(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RATIO, 1); }

} // namespace dcs::diagram
