#include "diagram/blocks/logic/logic_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicAlm)

CLogicAlm::CLogicAlm(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::ALM, 1); }

} // namespace dcs::diagram
