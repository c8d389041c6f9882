#include "diagram/blocks/logic/logic_or.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicOr)

CLogicOr::CLogicOr(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::OR, 1); }

} // namespace dcs::diagram
