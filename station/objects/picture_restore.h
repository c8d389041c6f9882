// Giving an area of a station window back to its picture: what a value display's erasing paints
// where its last drawing lay, so that a label, frame or panel under a longer text from before
// shows again instead of a hole in the background colour.
#pragma once

#include "graphics/model/draw_object.h"
#include "platform/draw/draw_context.h"
#include "station/objects/painted_area.h"

#include <optional>
#include <vector>

namespace dcs::station {

// While one lives, the window repaints its picture whole onto a canvas it has just filled with
// the background: what lies under a display is the picture as drawn so far, and a display's
// drawing gives nothing back.
class WholeRepaint {
public:
    WholeRepaint();
    ~WholeRepaint();
    WholeRepaint(const WholeRepaint&) = delete;
    WholeRepaint& operator=(const WholeRepaint&) = delete;
};

// Each area in turn: filled with `background` (its pixels exactly), then the other objects of the
// picture `self` is drawn in (StationObject::picture) drawn again in their order, clipped to it:
// the text displays (value, switch, clock) as their last drawing left them where it meets the
// area, the others as the full repaint draws them (at the top of the list type codes 1 to 29 but
// the alarm list; a group's members all) where their drawing's reach meets it. A group that holds
// a text display (or `self`) is drawn member by member. Only the objects whose places meet the
// areas are looked at. An object outside a picture leaves the areas in the background; nothing is
// drawn while the window repaints whole.
void RestorePicture(DrawContext& dc, const std::vector<CRect>& areas, Color background, const graphics::CDraw& self);

// A text display's give-back (value, switch, clock) before it draws: `last` is all its last
// drawing left and its own erase rectangle, `cover` what the new drawing paints whole (the box of
// its text in their background; nothing for a text on the picture), `repeats` whether the new
// drawing repeats the last one. With a cover, `last` beyond the cover is given back, nothing where
// the drawing repeats the last. Without, all of `last`, unless the drawing repeats the last over
// a canvas unchanged since (PaintedText::Unchanged): then nothing is given back and false says that
// the display has nothing to draw (its text would land on itself).
bool GiveBackBeforeDrawing(DrawContext& dc, const graphics::CDraw& self, const PaintedText& painted, const CRect& last,
                           const std::optional<CRect>& cover, bool repeats, Color background);

} // namespace dcs::station
