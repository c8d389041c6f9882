/*
 * Builds and draws the sign test block; it overrides no exchange, since its records carry nothing
 * beyond the common part.
 */
#include "diagram/blocks/logic/logic_sign.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLogicSign)

CLogicSign::CLogicSign(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::SIGN, 1, 1); }

void CLogicSign::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{5, -10, 10, "SIGN"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
