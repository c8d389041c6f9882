// The station's clock (type code 14): the time the tick stores, written in local time with the
// record's own pattern (a bounded strftime; an empty text where the pattern or time fails) in its
// stored font and text colour. Its box follows the text: each tick first gives the previous box, and
// all that the last drawing left, back to the picture (picture_restore.h), but what an opaque text
// then covers; a text on the picture that repeats its last drawing over an unchanged canvas draws
// nothing.
#pragma once

#include "graphics/model/clock_object.h"
#include "station/objects/painted_area.h"
#include "station/objects/station_object.h"

#include <cstdint>

namespace dcs::station {

class CClock : public graphics::CClock, public StationObject, public TextDisplay {
    DCS_DECLARE_SERIAL(CClock)
public:
    CClock() { format = "%I:%M:%S"; }

    // The time it holds (the stored one until a tick stores another), without clearing.
    void Draw(DrawContext& dc) override;
    // Clears the previous box, then as Draw.
    void DrawDynamic(DrawContext& dc);
    // What the tick does first: the current time stored in the clock.
    void SetTime(std::int64_t seconds) { time.seconds = seconds; }
    // The tick redraw's drawing (DrawDynamic), kept for it.
    PaintedText& PlanTickDrawing(DrawContext& dc) override;

    // What the last drawing left on the canvas; the next redraw erases it.
    PaintedText painted;

private:
    // The next drawing: the time at the box's top-left corner.
    TextDrawing NextDrawing(DrawContext& dc);
    void Paint(DrawContext& dc, const TextDrawing& next, bool clear);
};

} // namespace dcs::station
