#include "diagram/blocks/control/control_d_setpoint.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDSetpoint)

CControlDSetpoint::CControlDSetpoint(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DSETPOINT, 1); }

void CControlDSetpoint::SerializeParams(CArchive& ar)
{
    m_points.Serialize(ar);
}

} // namespace dcs::diagram
