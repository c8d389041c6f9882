/*
 * Stores the digital adder's four coefficients and draws its face: fixed texts, then the column of
 * input names, over the base drawing.
 */
#include "diagram/blocks/logic/linearity_dgsum.h"

#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLinearityDgsum)

CLinearityDgsum::CLinearityDgsum(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DGSUM, 1); }

// Coefficients are stored in the order K1 to K4; reordering them would assign saved values to
// other inputs.
void CLinearityDgsum::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k1, m_k2, m_k3, m_k4); }

void CLinearityDgsum::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    static constexpr FaceText kTexts[] = {{16, -18, 15, "DS"}, {35, -22, 8, "AO"}};
    DrawFaceTexts(dc, *this, kTexts);
    DrawFaceColumn(dc, *this, {5, -6, 10, 8, {"DI1", "DI2", "DI3", "DI4"}});
    // The adder writes no label under itself.
}

} // namespace dcs::diagram
