#include "diagram/blocks/math/non_linearity_range.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRange)

CNonLinearityRange::CNonLinearityRange(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RANGE, 1); }

} // namespace dcs::diagram
