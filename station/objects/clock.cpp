// The station's clock: its repaint and per-tick redraw.
#include "station/objects/clock.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CClock, &graphics::CClock::classCRuntime, 1)

void CClock::Draw(DrawContext& dc) { Paint(dc, false); }

void CClock::DrawDynamic(DrawContext& dc) { Paint(dc, true); }

void CClock::Paint(DrawContext& dc, bool clear)
{
    textOrigin = graphics::TopLeft(shapeRect);
    // The working text colour takes the text colour (stored after the background colour).
    textColour = secondColour;
    formattedText = graphics::FormatTimePattern(time.seconds, graphics::CheckedTimePattern(format));
    dc.Save();
    dc.SetTextColor(textColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    if (clear)
        EraseRect(dc, painted.Covering(shapeRect), backColour);
    dc.SetFont(DrawingFont());
    dc.Text(textOrigin.x, textOrigin.y, formattedText);
    shapeRect = TextBox(textOrigin, dc.TextWidth(formattedText), dc.TextHeight());
    position = shapeRect;
    painted.Record(dc, textOrigin, formattedText, shapeRect);
    dc.Restore();
}

} // namespace dcs::station
