#include "diagram/blocks/analog/control_ma_balance.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlMABalance)

CControlMABalance::CControlMABalance(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::BALANCE, 2); }

} // namespace dcs::diagram
