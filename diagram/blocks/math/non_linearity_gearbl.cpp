#include "diagram/blocks/math/non_linearity_gearbl.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityGearbl)

CNonLinearityGearbl::CNonLinearityGearbl(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::GEARBL, 1); }

} // namespace dcs::diagram
