#include "diagram/blocks/math/non_linearity_dead.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityDead)

CNonLinearityDead::CNonLinearityDead(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DEAD, 1); }

} // namespace dcs::diagram
