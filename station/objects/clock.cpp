// The station's clock: its repaint and per-tick redraw.
#include "station/objects/clock.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"
#include "station/objects/picture_restore.h"

namespace dcs::station {

// Formats the stored time and draws it as text, with the box following what was drawn. The full
// repaint and the tick share NextDrawing and Paint, but only the tick first gives the old area
// back. A tick drawing can be planned ahead; the plan holds finished text, so the time must be
// stored before planning.
DCS_IMPLEMENT_SERIAL(CClock, &graphics::CClock::classCRuntime, 1)

void CClock::Draw(DrawContext& dc) { Paint(dc, NextDrawing(dc), false); }

void CClock::DrawDynamic(DrawContext& dc) { Paint(dc, painted.Planned() ? painted.TakePlan() : NextDrawing(dc), true); }

PaintedText& CClock::PlanTickDrawing(DrawContext& dc)
{
    painted.Plan(NextDrawing(dc));
    return painted;
}

TextDrawing CClock::NextDrawing(DrawContext& dc)
{
    textOrigin = graphics::TopLeft(shapeRect);
    // The working text colour takes the text colour (stored after the background colour).
    textColour = secondColour;
    formattedText = graphics::FormatTimePattern(time.seconds, graphics::CheckedTimePattern(format));
    // The area to cover is taken from the box as it stands now, before Paint replaces it with the
    // new one.
    TextDrawing next{textOrigin, formattedText, {DrawingFont(), textColour, transparent != 1, backgroundColour, std::nullopt, 0},
                     painted.Covering(shapeRect), std::nullopt};
    // The cell is worked out with the drawing's own font selected; the save and restore keep that
    // font from leaking to the caller.
    dc.Save();
    dc.SetFont(next.look.font);
    next.cover = OpaqueTextCell(dc, next.origin, next.text, next.look);
    dc.Restore();
    return next;
}

void CClock::Paint(DrawContext& dc, const TextDrawing& next, bool clear)
{
    if (clear && !GiveBackBeforeDrawing(dc, *this, painted, next, backColour))
        return;
    shapeRect = painted.Draw(dc, next.origin, next.text, next.look, next.cover);
    position = shapeRect;
}

} // namespace dcs::station
