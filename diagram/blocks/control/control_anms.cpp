/*
 * Sets up the analog manual station, exchanges its parameters and point bindings with an archive,
 * and draws its face over the common block drawing. The stored and run records both begin with the
 * station parameters and differ in what follows.
 */
#include "diagram/blocks/control/control_anms.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlAnms)

CControlAnms::CControlAnms(const CRect& rect) : CKindBlock(rect)
{
    InitBlock(runfile::TypeCode::ANMS, 2, 0);
    m_diValues[0] = 1; // TS
}

void CControlAnms::ExchangeParams(CArchive& ar)
{
    m_params.Exchange(ar);
    m_points.Serialize(ar);
}

void CControlAnms::ExchangeRunParams(CArchive& ar)
{
    m_params.Exchange(ar);
    // Exchanged one by one rather than through Serialize, because the tags do not belong in this
    // record.
    for (auto& n : m_points.numbers)
        ar.Exchange(n);
}

void CControlAnms::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{20, -40, 12, "M/A"}, {46, -12, 8, "Y"},   {42, -27, 8, "SP"},
                                          {46, -42, 8, "S"},    {40, -57, 8, "INC"}, {38, -72, 8, "DEC"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8, {"X", "FF", "TR", "YP", "TS", "BI", "BD", "MRE"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
