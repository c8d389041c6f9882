#include "diagram/blocks/analog/control_leadlag.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlLeadlag)

CControlLeadlag::CControlLeadlag(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::LEADLEG, 2); }

} // namespace dcs::diagram
