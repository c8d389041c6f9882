/*
 * Draws a less-than sign and the labels over the common rectangle, restoring the context's state
 * at the end.
 */
#include "diagram/blocks/analog/choice_low.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceLow)

CChoiceLow::CChoiceLow(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::LOWSEL, 1); }

void CChoiceLow::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Text(20, 14, 20, "<");
    // Inputs and outputs share the rows 11 and 26, so the columns line up.
    f.Texts(8, {{5, 11, "AI1"}, {5, 26, "AI2"}, {35, 11, "AO"}, {35, 26, "DO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
