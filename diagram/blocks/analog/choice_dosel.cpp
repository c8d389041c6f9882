/*
 * Draws a switch with one input and two outputs over the common rectangle, contacts first and
 * connections after.
 */
#include "diagram/blocks/analog/choice_dosel.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceDosel)

CChoiceDosel::CChoiceDosel(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DOSEL, 1); }

void CChoiceDosel::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    if (m_hasBrush) dc.SetBrush(m_brush); else dc.SetNullBrush();
    // The contacts need the solid pen, so they come before the switch to dotted.
    f.SelectThinPen(false);
    f.Ellipse(27, 12, 31, 16);
    f.Ellipse(27, 20, 31, 24);
    f.SelectThinPen(true);
    f.Polyline({{16, 22}, {21, 22}, {28, 15}});
    f.Line(31, 14, 39, 14);
    f.Line(31, 22, 39, 22);
    // The selector line stops at (25, 19), just under the arm, which passes (25, 18).
    f.Polyline({{16, 30}, {25, 30}, {25, 19}});
    f.Texts(8, {{5, 11, "DI"}, {5, 26, "DC"}, {41, 11, "DO1"}, {41, 26, "DO2"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
