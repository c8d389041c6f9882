#include "diagram/blocks/analog/control2_ib.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControl2IB)

CControl2IB::CControl2IB(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::IB2, 2); }

} // namespace dcs::diagram
