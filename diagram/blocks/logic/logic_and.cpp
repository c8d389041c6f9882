/*
 * Builds and draws the four-input AND gate. The inputs start at 1, which is neutral for AND, and
 * no exchange is overridden because the block adds no fields.
 */
#include "diagram/blocks/logic/logic_and.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicAnd)

CLogicAnd::CLogicAnd(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::AND, 1, 1); }

void CLogicAnd::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{16, -20, 12, "AND"}, {36, -22, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8, {"DI1", "DI2", "DI3", "DI4"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
