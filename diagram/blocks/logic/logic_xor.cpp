#include "diagram/blocks/logic/logic_xor.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicXor)

CLogicXor::CLogicXor(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::XOR, 1); }

} // namespace dcs::diagram
