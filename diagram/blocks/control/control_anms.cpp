#include "diagram/blocks/control/control_anms.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlAnms)

CControlAnms::CControlAnms(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::ANMS, 2); }

void CControlAnms::SerializeParams(CArchive& ar)
{
    m_points.Serialize(ar);
}

} // namespace dcs::diagram
