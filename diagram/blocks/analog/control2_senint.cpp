#include "diagram/blocks/analog/control2_senint.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControl2Senint)

CControl2Senint::CControl2Senint(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::TRANS2, 2); }

} // namespace dcs::diagram
