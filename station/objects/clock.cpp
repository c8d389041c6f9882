// The station's clock: its repaint and per-tick redraw.
#include "station/objects/clock.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"
#include "station/objects/picture_restore.h"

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
    const TextLook look{DrawingFont(), textColour, transparent != 1, backgroundColour, std::nullopt, 0};
    dc.Save();
    dc.SetTextColor(look.text);
    dc.SetBackground(look.opaque, look.background);
    dc.SetFont(look.font);
    if (!clear || GiveBackBeforeDrawing(dc, *this, painted, painted.Covering(shapeRect),
                                        OpaqueTextCell(dc, textOrigin, formattedText, look),
                                        painted.Repeats(textOrigin, formattedText, look), backColour)) {
        dc.Text(textOrigin.x, textOrigin.y, formattedText);
        shapeRect = TextBox(textOrigin, dc.TextWidth(formattedText), dc.TextHeight());
        position = shapeRect;
        painted.Record(dc, textOrigin, formattedText, shapeRect, look);
    }
    dc.Restore();
}

} // namespace dcs::station
