/*
 * Builds and draws the comparator and exchanges its two parameters in two widths.
 */
#include "diagram/blocks/logic/logic_comp.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicComp)

CLogicComp::CLogicComp(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::COMP, 1); }

void CLogicComp::ExchangeParams(CArchive& ar)
{
    // The comparison takes 2 bytes here, so with the double the fields fill 10 bytes.
    ExchangeWord(ar, m_comparison);
    ar.Exchange(m_deadBand);
}

// Here the comparison takes its full 4 bytes: 4 + 8 = 12.
void CLogicComp::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_comparison, m_deadBand); }

void CLogicComp::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {
        {12, -20, 8, "COMP"}, {5, -12, 8, "AI1"}, {5, -27, 8, "AI2"}, {35, -17, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
