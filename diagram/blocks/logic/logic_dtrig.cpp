#include "diagram/blocks/logic/logic_dtrig.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicDtrig)

CLogicDtrig::CLogicDtrig(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DTRIG, 1); }

} // namespace dcs::diagram
