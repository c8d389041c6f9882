#include "diagram/blocks/control/control_edevice.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlEdevice)

CControlEdevice::CControlEdevice(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::EDEVICE, 2); }

void CControlEdevice::SerializeParams(CArchive& ar)
{
    m_points.Serialize(ar);
}

} // namespace dcs::diagram
