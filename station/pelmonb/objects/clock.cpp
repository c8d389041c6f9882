// PelmonB's clock: its repaint and per-tick redraw.
#include "station/pelmonb/objects/clock.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CClock, &station::CClock::classCRuntime, 1)

void CClock::Paint(DrawContext& dc, bool erase)
{
    textOrigin = graphics::TopLeft(shapeRect);
    // The last text colour takes the text colour (stored after the background colour).
    textColour = secondColour;
    formattedText = graphics::FormatTimePattern(time.seconds, graphics::CheckedTimePattern(format));
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    if (erase)
        EraseRect(dc, painted.Covering(shapeRect), backColour);
    dc.Save();
    dc.SetTextColor(textColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetFont(DrawingFont());
    DrawMeasuredText(dc, textOrigin, formattedText, shapeRect, position, painted);
    dc.Restore();
}

} // namespace dcs::station::pelmonb
