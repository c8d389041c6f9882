/*
 * Draws a text-only face over the common rectangle, between Save and Restore so that font, pen and
 * brush do not leak out.
 */
#include "diagram/blocks/analog/choice_dg2of3.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceDg2of3)

CChoiceDg2of3::CChoiceDg2of3(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DG2OF3, 1); }

void CChoiceDg2of3::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Text(21, 14, 15, "DG");
    // Inputs stand 10 apart; the output shares row 16 with the middle one.
    f.Texts(8, {{5, 6, "DI1"}, {5, 16, "DI2"}, {5, 26, "DI3"}, {45, 16, "DO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
