/*
 * Draws a two-way switch for analog inputs over the common rectangle, using the block's own pen
 * for the signal path.
 */
#include "diagram/blocks/analog/choice_insel.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceInsel)

CChoiceInsel::CChoiceInsel(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::INSEL, 1); }

void CChoiceInsel::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Line(20, 10, 26, 10);
    f.Line(20, 20, 26, 20);
    f.Ellipse(26, 8, 30, 12);
    f.Ellipse(26, 18, 30, 22);
    f.Polyline({{27, 11}, {36, 20}, {41, 20}});
    // From here on the pen is dotted, which sets the digital selector line apart from the analog
    // path drawn before it.
    f.SelectThinPen(true);
    f.Polyline({{20, 30}, {32, 30}, {32, 16}});
    f.Texts(8, {{5, 6, "AI1"}, {5, 16, "AI2"}, {5, 26, "DI"}, {45, 16, "AO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
