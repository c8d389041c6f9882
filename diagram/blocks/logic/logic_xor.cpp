/*
 * Builds and draws the exclusive OR. Its two inputs are placed as single texts at -12 and -27,
 * negative because y grows upward.
 */
#include "diagram/blocks/logic/logic_xor.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicXor)

CLogicXor::CLogicXor(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::XOR, 1, 1); }

void CLogicXor::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {
        {15, -18, 12, "XOR"}, {5, -12, 8, "DI1"}, {5, -27, 8, "DI2"}, {35, -17, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
