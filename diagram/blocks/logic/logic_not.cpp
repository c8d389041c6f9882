/*
 * Builds and draws the inverter; one text is enough for the face, as its single input and output
 * get no pin labels here.
 */
#include "diagram/blocks/logic/logic_not.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicNot)

CLogicNot::CLogicNot(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::NOT, 1, 1); }

void CLogicNot::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{5, -10, 12, "NOT"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
