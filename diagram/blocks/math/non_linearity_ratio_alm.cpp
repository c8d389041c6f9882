#include "diagram/blocks/math/non_linearity_ratio_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRatioAlm)

CNonLinearityRatioAlm::CNonLinearityRatioAlm(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RATIOALM, 1); }

} // namespace dcs::diagram
