// The station's fixed text: its full repaint and its tick.
#include "station/objects/text.h"

#include "graphics/model/picture_geometry.h"
#include "station/objects/painted_area.h"
#include "station/objects/picture_restore.h"

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CText, &graphics::CText::classCRuntime, 1)

Color CText::AlarmColour() const
{
    switch (alarmFlag) {
    case 1: return reservedColours[0];
    case 2: return reservedColours[1];
    default: return textColour;
    }
}

CPoint CText::origin(DrawContext& dc) const
{
    const CPoint at = graphics::TopLeft(shapeRect);
    // A vertical text starts one text height to the right of the corner: with left 5 and height
    // 16, x is 21. The sum is made in 64 bits and then clamped, so a large coordinate cannot
    // overflow.
    return {WritesDownward() ? graphics::ClampCoordinate(std::int64_t{at.x} + dc.TextHeight()) : at.x, at.y};
}

CRect CText::reach(DrawContext& dc, CPoint at) const
{
    const CPoint pixel = PixelUnits(dc);
    // The cell at the corner is joined with the bounds measured at the real origin, so glyphs
    // reaching outside the cell are covered too.
    const CRect cell = TextBox(graphics::TopLeft(shapeRect), dc.TextWidth(text), dc.TextHeight());
    return graphics::InflateRect(CoveringRect(cell, dc.TextBounds(at.x, at.y, text)), pixel.x, pixel.y);
}

void CText::Draw(DrawContext& dc)
{
    textOrigin = graphics::TopLeft(shapeRect);
    position = shapeRect;
    lastTextColour = AlarmColour();
    dc.Save();
    dc.SetTextColor(lastTextColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    // Has to come before origin and reach, which both measure with the current font.
    dc.SetFont(DrawingFont());
    const CPoint at = origin(dc);
    dc.Text(at.x, at.y, text);
    // Drawn again inside an area given back, the text is not its own last drawing.
    if (!GivingBack())
        m_kept.Keep(dc, reach(dc, at), lastTextColour);
    dc.Restore();
}

void CText::Tick(DrawContext& dc)
{
    if (!StationCanvas::Session::Of(dc)) {
        Draw(dc);
        return;
    }
    if (m_kept.Stands(dc, AlarmColour()))
        return;
    // The font is set only for measuring and restored before the area is given back, so that step
    // does not run with this text's font.
    dc.Save();
    dc.SetFont(DrawingFont());
    const CRect area = CoveringRect(m_kept.Area(), reach(dc, origin(dc)));
    dc.Restore();
    GiveBackArea(dc, *this, area, backColour);
    Draw(dc);
}

} // namespace dcs::station
