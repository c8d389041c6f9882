// What PelmonB's windows do with each picture object on the 500 ms tick, by its type code: the
// redraw each of the 21 classes gets, the filled shapes' calls in their order (one call per
// condition that holds), and the table of the kinds this library animates, with their object
// update, for the display tick of the station objects.
#pragma once

#include "graphics/model/draw_object.h"
#include "station/objects/tick_table.h"

namespace dcs::station::pelmonb {

enum class TickRedraw {
    None,                // not redrawn (hot spot; conditional pop-up: its window is opened instead)
    Dynamic,             // DrawDynamic
    EachCondition,       // DrawDynamic once per condition that holds (filled shapes)
    StaticWhileBlinking, // the static drawing while the blink flag is on (text)
    OnDivider,           // DrawDynamic when the tick counter reaches the divider (real-time curve)
    WhenColourBound,     // DrawDynamic while the colour binding is on (button)
    Slot24,              // the appended redraw (pointer)
    Unknown,             // a code that is not a class of PelmonB
};

// The redraw of an object of a type code on the view's tick.
TickRedraw PelmonTickRedraw(int typeCode);

// The filled shapes' redraws of one tick, in this order, one for each condition that holds:
// (1) analog link with line bands, fill bands or move; (2) digital link with digital line or fill
// colours; (3) hiding or blinking, after the blink phase is inverted; (4) three-position link;
// (5) packed link. The sector makes calls 1 to 3 only. False for an object that is not one of
// PelmonB's filled shapes (nothing drawn).
bool TickFilledShape(graphics::CDraw& object, DrawContext& dc);

// The main view's table of the kinds this library animates: the filled shapes (object update by
// their link kind, then TickFilledShape), the text (its static drawing while it blinks), the hot
// spot (nothing), and the line, polyline, group and bitmap (object update by binding mode, then
// the blink phase inverted and the redraw when animated).
const TickTable& PelmonTickTable();

} // namespace dcs::station::pelmonb
