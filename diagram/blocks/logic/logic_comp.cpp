#include "diagram/blocks/logic/logic_comp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicComp)

CLogicComp::CLogicComp(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::COMP, 1); }

} // namespace dcs::diagram
