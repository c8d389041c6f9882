/*
 * Builds and draws the D flip-flop and exchanges its clock edge, the one field it adds.
 */
#include "diagram/blocks/logic/logic_dtrig.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicDtrig)

CLogicDtrig::CLogicDtrig(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DTRIG, 1); }

// The stored record takes 2 bytes and the run form below writes 4, so the two must stay separate
// overrides.
void CLogicDtrig::ExchangeParams(CArchive& ar) { ExchangeWord(ar, m_clockEdge); }
void CLogicDtrig::ExchangeRunParams(CArchive& ar) { ar.Exchange(m_clockEdge); }

void CLogicDtrig::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{23, -18, 15, "D"}, {6, -6, 10, "Sd"}, {6, -16, 10, "Rd"},
                                          {6, -26, 10, "CP"}, {6, -36, 10, "D"}, {37, -20, 10, "Q"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
