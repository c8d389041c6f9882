/*
 * Keeps two layouts of the digital set-point block, the stored one with the point's tag and the
 * run one without it, and draws its face.
 */
#include "diagram/blocks/control/control_d_setpoint.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDSetpoint)

CControlDSetpoint::CControlDSetpoint(const CRect& rect) : CKindBlock(rect)
{
    InitBlock(runfile::TypeCode::DSETPOINT, 1);
}

void CControlDSetpoint::ExchangeParams(CArchive& ar)
{
    m_point.Serialize(ar);
    ar.Exchange(m_workingMode);
}

// Two int32 values, 8 bytes, number first; the tag stays out.
void CControlDSetpoint::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_point.number, m_workingMode); }

void CControlDSetpoint::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{17, -16, 12, "DSET"}, {6, -17, 8, "DI"}, {45, -17, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
