#include "diagram/blocks/logic/integ.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CInteg)

CInteg::CInteg(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::INTEG, 2); }

} // namespace dcs::diagram
