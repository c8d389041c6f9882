#include "diagram/blocks/control/control_setpoint.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlSetpoint)

CControlSetpoint::CControlSetpoint(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SETPOINT, 1); }

void CControlSetpoint::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
