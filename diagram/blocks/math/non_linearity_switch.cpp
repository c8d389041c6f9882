#include "diagram/blocks/math/non_linearity_switch.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearitySwitch)

CNonLinearitySwitch::CNonLinearitySwitch(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SWITCH, 1); }

} // namespace dcs::diagram
