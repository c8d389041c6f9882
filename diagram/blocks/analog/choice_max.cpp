/*
 * Draws the MAX caption and the labels over the common rectangle, restoring the context's state at
 * the end.
 */
#include "diagram/blocks/analog/choice_max.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceMax)

CChoiceMax::CChoiceMax(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MAX, 1); }

void CChoiceMax::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Text(21, 20, 12, "MAX");
    // Inputs run from 7 to 37 in steps of 10; AO stands midway, at 22.
    f.Texts(8, {{5, 7, "AI1"}, {5, 17, "AI2"}, {5, 27, "AI3"}, {5, 37, "AI4"}, {44, 22, "AO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
