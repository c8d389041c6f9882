#include "diagram/blocks/control/control_device_ex.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDeviceEx)

CControlDeviceEx::CControlDeviceEx(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DEVICEEX, 2); }

void CControlDeviceEx::SerializeParams(CArchive& ar)
{
    m_points.Serialize(ar);
}

} // namespace dcs::diagram
