// PelmonB's clock: its repaint and per-tick redraw.
#include "station/pelmonb/objects/clock.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"
#include "station/objects/picture_restore.h"

namespace dcs::station::pelmonb {

// Formats the held time and draws it, either plainly or after giving the previous text back to the
// picture. NextDrawing settles the text, look and cover without painting; PlanTickDrawing keeps
// that result in the painted state, and the next DrawDynamic takes it instead of working out
// another.
DCS_IMPLEMENT_SERIAL(CClock, &station::CClock::classCRuntime, 1)

PaintedText& CClock::PlanTickDrawing(DrawContext& dc)
{
    painted.Plan(NextDrawing(dc));
    return painted;
}

TextDrawing CClock::NextDrawing(DrawContext& dc)
{
    textOrigin = graphics::TopLeft(shapeRect);
    // The last text colour takes the text colour (stored after the background colour).
    textColour = secondColour;
    formattedText = graphics::FormatTimePattern(time.seconds, graphics::CheckedTimePattern(format));
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    TextDrawing next{textOrigin, formattedText, {DrawingFont(), textColour, transparent != 1, backgroundColour, std::nullopt, 0},
                     painted.Covering(shapeRect), std::nullopt};
    // The cover is worked out with the text's own font selected, then the context gets its former
    // font back.
    dc.Save();
    dc.SetFont(next.look.font);
    next.cover = OpaqueTextCell(dc, next.origin, next.text, next.look);
    dc.Restore();
    return next;
}

void CClock::Paint(DrawContext& dc, const TextDrawing& next, bool erase)
{
    // Without erase the short circuit skips the give-back and its verdict, so the text is drawn
    // whatever was there before.
    if (!erase || GiveBackBeforeDrawing(dc, *this, painted, next, backColour))
        DrawMeasuredText(dc, next.origin, next.text, shapeRect, position, painted, next.look, next.cover);
}

} // namespace dcs::station::pelmonb
