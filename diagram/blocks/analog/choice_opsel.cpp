/*
 * Draws a switch with one analog input and two outputs over the common rectangle, using the
 * block's own pen for the signal path.
 */
#include "diagram/blocks/analog/choice_opsel.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceOpsel)

CChoiceOpsel::CChoiceOpsel(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::OPSEL, 1); }

void CChoiceOpsel::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Polyline({{16, 22}, {21, 22}, {28, 15}});
    f.Ellipse(27, 12, 31, 16);
    f.Ellipse(27, 20, 31, 24);
    f.Line(31, 14, 36, 14);
    f.Line(31, 22, 36, 22);
    // Must follow the arm, contacts and output lines, which keep the block's pen; just the digital
    // selector line is dotted.
    f.SelectThinPen(true);
    f.Polyline({{16, 30}, {25, 30}, {25, 19}});
    f.Texts(8, {{5, 11, "AI"}, {5, 26, "DI"}, {41, 11, "AO1"}, {41, 26, "AO2"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
