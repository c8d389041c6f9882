// Giving an area of a station window back to its picture: what a value display's erasing paints
// where its last drawing lay, so that a label, frame or panel under a longer text from before
// shows again instead of a hole in the background colour.
#pragma once

#include "graphics/model/draw_object.h"
#include "platform/draw/draw_context.h"

namespace dcs::station {

// What of the picture an erase draws again: all of it (a tick's redraw), or what a full repaint
// walking the picture has drawn before the erasing object (the rest comes after it).
enum class RestoreScope { Whole, DrawnBefore };

// Fills `area` with `background`, then draws the other objects of the picture `self` is drawn in
// (StationObject::picture) again in their order, clipped to `area`: the text displays (value,
// switch, clock) as their last drawing left them where it meets the area, the others as the full
// repaint draws them (type codes 1 to 29 but the alarm list) where their position rectangle, grown
// by the reach of a drawing, meets it; with DrawnBefore, only the objects before `self`. An object
// outside a picture leaves the area in the background.
void RestorePicture(DrawContext& dc, const CRect& area, Color background, const graphics::CDraw& self,
                    RestoreScope scope = RestoreScope::Whole);

} // namespace dcs::station
