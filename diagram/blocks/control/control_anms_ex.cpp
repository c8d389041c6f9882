#include "diagram/blocks/control/control_anms_ex.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlAnmsEx)

CControlAnmsEx::CControlAnmsEx(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::ANMSEX, 2); }

} // namespace dcs::diagram
