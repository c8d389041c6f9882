/*
 * Builds and draws the RS flip-flop, both inputs starting at 1. The base draws first, so pin names
 * and block label are painted after the rectangle.
 */
#include "diagram/blocks/logic/logic_rstrig.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicRstrig)

CLogicRstrig::CLogicRstrig(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::RSTRIG, 1, 1); }

void CLogicRstrig::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {
        {18, -18, 12, "RS"}, {5, -12, 8, "Rd"}, {5, -27, 8, "Sd"}, {38, -17, 8, "Q"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
