// PelmonB's clock: its repaint and per-tick redraw.
#include "station/pelmonb/objects/clock.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"
#include "station/objects/picture_restore.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CClock, &station::CClock::classCRuntime, 1)

void CClock::Paint(DrawContext& dc, bool erase)
{
    textOrigin = graphics::TopLeft(shapeRect);
    // The last text colour takes the text colour (stored after the background colour).
    textColour = secondColour;
    formattedText = graphics::FormatTimePattern(time.seconds, graphics::CheckedTimePattern(format));
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    const TextLook look{DrawingFont(), textColour, transparent != 1, backgroundColour, std::nullopt, 0};
    dc.Save();
    dc.SetTextColor(look.text);
    dc.SetBackground(look.opaque, look.background);
    dc.SetFont(look.font);
    // An opaque text that repeats the last drawing covers what it covered.
    if (!erase || GiveBackBeforeDrawing(dc, *this, painted, painted.Covering(shapeRect),
                                        OpaqueTextCell(dc, textOrigin, formattedText, look),
                                        painted.Repeats(textOrigin, formattedText, look), backColour))
        DrawMeasuredText(dc, textOrigin, formattedText, shapeRect, position, painted, look);
    dc.Restore();
}

} // namespace dcs::station::pelmonb
