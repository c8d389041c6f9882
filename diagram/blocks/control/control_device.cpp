#include "diagram/blocks/control/control_device.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDevice)

CControlDevice::CControlDevice(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DEVICE, 2); }

void CControlDevice::SerializeParams(CArchive& ar)
{
    m_points.Serialize(ar);
}

} // namespace dcs::diagram
