/*
 * Reads or writes the analog set-point block's own fields and draws its face; the stored and run
 * records both begin with the initial output.
 */
#include "diagram/blocks/control/control_setpoint.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlSetpoint)

CControlSetpoint::CControlSetpoint(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::SETPOINT, 1); }

void CControlSetpoint::ExchangeParams(CArchive& ar)
{
    ar.Exchange(m_initialOutput);
    m_point.Serialize(ar);
}

// The number goes in without its tag, so 12 bytes follow the common part.
void CControlSetpoint::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_initialOutput, m_point.number); }

void CControlSetpoint::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{17, -16, 12, "ASET"}, {6, -17, 8, "DI"}, {45, -17, 8, "AO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
