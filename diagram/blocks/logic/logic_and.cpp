#include "diagram/blocks/logic/logic_and.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicAnd)

CLogicAnd::CLogicAnd(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::AND, 1); }

} // namespace dcs::diagram
