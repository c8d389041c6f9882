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
    if (clear) {
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, backColour});
        dc.SetBrush(LogBrush{BS_SOLID, backColour, 0});
        dc.Rectangle(shapeRect);
    }
    dc.SetFont(DrawingFont());
    dc.Text(textOrigin.x, textOrigin.y, formattedText);
    const int cx = dc.TextWidth(formattedText), cy = dc.TextHeight();
    shapeRect = {textOrigin.x, textOrigin.y, graphics::ClampCoordinate(std::int64_t{textOrigin.x} + cx),
                 graphics::ClampCoordinate(std::int64_t{textOrigin.y} + cy)};
    position = shapeRect;
    dc.Restore();
}

} // namespace dcs::station
