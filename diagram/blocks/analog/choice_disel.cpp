/*
 * Draws a two-way switch over the common rectangle: solid contacts, dotted connections, then the
 * labels.
 */
#include "diagram/blocks/analog/choice_disel.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceDisel)

CChoiceDisel::CChoiceDisel(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DISEL, 1); }

void CChoiceDisel::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    // Just the brush comes from the block; a thin pen replaces its pen.
    if (m_hasBrush) dc.SetBrush(m_brush); else dc.SetNullBrush();
    f.SelectThinPen(false);
    f.Ellipse(26, 8, 30, 12);
    f.Ellipse(26, 18, 30, 22);
    // Selected after the contacts, or their outlines would be dotted too.
    f.SelectThinPen(true);
    f.Line(20, 10, 26, 10);
    f.Line(20, 20, 26, 20);
    f.Polyline({{27, 11}, {36, 20}, {43, 20}});
    // The selector line ends at (32, 16), a point on the slanted arm.
    f.Polyline({{20, 30}, {32, 30}, {32, 16}});
    f.Texts(8, {{5, 6, "DI1"}, {5, 16, "DI2"}, {5, 26, "DC"}, {45, 16, "DO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
