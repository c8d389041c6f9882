#include "diagram/blocks/control/control_dgms.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDgms)

CControlDgms::CControlDgms(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DGMS, 2); }

void CControlDgms::SerializeParams(CArchive& ar)
{
    m_points.Serialize(ar);
}

} // namespace dcs::diagram
