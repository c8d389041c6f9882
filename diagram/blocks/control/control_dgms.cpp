/*
 * Draws the digital manual station and exchanges its data, whose mode has a different width in the
 * two layouts.
 */
#include "diagram/blocks/control/control_dgms.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlDgms)

CControlDgms::CControlDgms(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DGMS, 2, 1); }

void CControlDgms::ExchangeParams(CArchive& ar)
{
    ar.Exchange(m_manualOutput);
    // The mode takes 16 bits here but 32 in the run record, so the two methods can't share this
    // part.
    ExchangeWord(ar, m_mode);
    m_points.Serialize(ar);
}

void CControlDgms::ExchangeRunParams(CArchive& ar)
{
    // Six int32 values in all, 24 bytes.
    ar.ExchangeAll(m_manualOutput, m_mode);
    for (auto& n : m_points.numbers)
        ar.Exchange(n);
}

void CControlDgms::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {
        {20, -25, 12, "DMS"}, {6, -16, 8, "PV"}, {6, -36, 8, "SI"}, {45, -16, 8, "DO"}, {45, -36, 8, "SO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
