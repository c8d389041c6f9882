#include "diagram/blocks/logic/logic_dpqc.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicDpqc)

CLogicDpqc::CLogicDpqc(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DFQC, 1); }

} // namespace dcs::diagram
