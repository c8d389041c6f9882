#include "diagram/blocks/analog/control3_senint.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControl3Senint)

CControl3Senint::CControl3Senint(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::TRANS3, 2); }

} // namespace dcs::diagram
