#include "diagram/blocks/math/non_linearity_range_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRangeAlm)

CNonLinearityRangeAlm::CNonLinearityRangeAlm(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RANGEALM, 1); }

} // namespace dcs::diagram
