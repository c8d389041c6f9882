/*
 * Builds and draws the deviation alarm block and exchanges its three parameters.
 */
#include "diagram/blocks/logic/logic_alm.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicAlm)

CLogicAlm::CLogicAlm(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::ALM, 1); }

// The argument order is the byte order of the record: three doubles, 24 bytes, alike in the stored
// and the run record.
void CLogicAlm::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_positiveLimit, m_negativeLimit, m_deadBand); }

void CLogicAlm::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {
        {17, -18, 12, "DA"}, {5, -12, 8, "AI1"}, {5, -27, 8, "AI2"}, {35, -17, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
