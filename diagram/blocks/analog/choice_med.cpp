/*
 * Draws the MED caption and the labels over the common rectangle, restoring the context's state at
 * the end.
 */
#include "diagram/blocks/analog/choice_med.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceMed)

CChoiceMed::CChoiceMed(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::MED, 1); }

void CChoiceMed::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Text(21, 15, 12, "MED");
    // Three inputs stand 10 apart, and AO shares row 17 with the middle one.
    f.Texts(8, {{5, 7, "AI1"}, {5, 17, "AI2"}, {5, 27, "AI3"}, {44, 17, "AO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
