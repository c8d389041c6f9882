#include "diagram/blocks/math/math_power.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathPower)

CMathPower::CMathPower(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::POWER, 1); }

} // namespace dcs::diagram
