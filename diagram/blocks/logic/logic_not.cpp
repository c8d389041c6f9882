#include "diagram/blocks/logic/logic_not.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicNot)

CLogicNot::CLogicNot(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::NOT, 1); }

} // namespace dcs::diagram
