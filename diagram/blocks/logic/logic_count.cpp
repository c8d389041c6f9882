#include "diagram/blocks/logic/logic_count.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicCount)

CLogicCount::CLogicCount(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::COUNT, 1); }

} // namespace dcs::diagram
