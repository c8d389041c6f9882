// PelmonB's clock (type code 14): the time the view stores on each tick, formatted with the
// stored pattern once it passes the check ("%I:%M:%S" otherwise), at the own rectangle's top-left
// in the stored text colour and the font of the width rule; the rectangle follows the text. The
// tick's redraw first gives the previous rectangle, and all else the last text left, back to the
// picture (but what an opaque text then covers; a text on the picture that repeats its last
// drawing over an unchanged canvas draws nothing).
#pragma once

#include "station/objects/clock.h"
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

class CClock : public PelmonValueObject<station::CClock> {
    DCS_DECLARE_SERIAL(CClock)
public:
    // The time it holds, without erasing.
    void Draw(DrawContext& dc) override { Paint(dc, NextDrawing(dc), false); }
    void DrawDynamic(DrawContext& dc) { Paint(dc, painted.Planned() ? painted.TakePlan() : NextDrawing(dc), true); }
    // The tick redraw's drawing (DrawDynamic), kept for it.
    PaintedText& PlanTickDrawing(DrawContext& dc) override;

private:
    TextDrawing NextDrawing(DrawContext& dc);
    void Paint(DrawContext& dc, const TextDrawing& next, bool erase);
};

} // namespace dcs::station::pelmonb
