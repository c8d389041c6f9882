#include "diagram/blocks/logic/logic_rstrig.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicRstrig)

CLogicRstrig::CLogicRstrig(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RSTRIG, 1); }

} // namespace dcs::diagram
