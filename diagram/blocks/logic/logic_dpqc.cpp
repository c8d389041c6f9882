/*
 * Builds and draws the point quality block, whose type code is DFQC while its face reads DPQC;
 * with no fields of its own it overrides no exchange.
 */
#include "diagram/blocks/logic/logic_dpqc.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicDpqc)

CLogicDpqc::CLogicDpqc(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DFQC, 1, 1); }

void CLogicDpqc::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{15, -14, 13, "DPQC"}, {5, -17, 8, "AI"}, {45, -17, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
