/*
 * Sets up the station variant that has no point numbers, with its TS input on, and draws its face
 * over the common block drawing.
 */
#include "diagram/blocks/control/control_anms_ex.h"

#include "diagram/blocks/control/control_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlAnmsEx)

CControlAnmsEx::CControlAnmsEx(const CRect& rect) : CKindBlock(rect)
{
    InitBlock(runfile::TypeCode::ANMSEX, 2, 0);
    m_diValues[0] = 1; // TS
}

void CControlAnmsEx::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    // The shared x of 22 and a y ten units lower put "-EX" under "M/A" as a second title line.
    static constexpr FaceText kTexts[] = {{22, -45, 12, "M/A"}, {22, -55, 12, "-EX"}, {46, -12, 8, "Y"},
                                          {42, -27, 8, "SP"},   {46, -42, 8, "S"},    {40, -57, 8, "INC"},
                                          {38, -72, 8, "DEC"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8, {"X", "FF", "TR", "YP", "SPT", "TS", "BI", "BD", "MRE", "AR"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
