#include "diagram/blocks/logic/logic_sign.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicSign)

CLogicSign::CLogicSign(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SIGN, 1); }

} // namespace dcs::diagram
