/*
 * Builds and draws the four-input OR gate. The inputs start at 0, the neutral value for OR, where
 * the AND gate starts at 1.
 */
#include "diagram/blocks/logic/logic_or.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicOr)

CLogicOr::CLogicOr(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::OR, 1, 0); }

void CLogicOr::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{19, -20, 12, "OR"}, {35, -22, 8, "DO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceColumn(dc, *this, {5, -7, 10, 8, {"DI1", "DI2", "DI3", "DI4"}});
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
