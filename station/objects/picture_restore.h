// Giving an area of a station window back to its picture: what a value display's erasing paints
// where its last drawing lay, so that a label, frame or panel under a longer text from before
// shows again instead of a hole in the background colour.
//
// An area given back is filled with the picture's background (its pixels exactly), then the other
// objects of the picture the display is drawn in (StationObject::picture) are drawn again in their
// order, clipped to it: the text displays (value, switch, clock) as their last drawing left them,
// the others as the full repaint draws them (at the top of the list type codes 1 to 29 but the
// alarm list; a group's members all) where their drawing's reach meets it; a group that holds a
// text display is drawn member by member. Only the objects whose places meet the area are looked
// at (picture_places.h). An object outside a picture leaves the area in the background.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/object_list.h"
#include "platform/draw/draw_context.h"
#include "station/objects/painted_area.h"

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

// A text display's give-back before it draws `next` (its record `painted`; `background` the
// picture's). With a cover, `next.last` beyond the cover is given back (reaching a pixel into it),
// nothing where the drawing repeats the last. Without, all of `next.last`, unless the drawing
// repeats the last over a canvas unchanged since (PaintedText::Unchanged): then nothing is given
// back and false says that the display has nothing to draw (its text would land on itself).
// Nothing again where the window's tick gave it back already (TickGiveBack).
bool GiveBackBeforeDrawing(DrawContext& dc, const graphics::CDraw& self, PaintedText& painted, const TextDrawing& next,
                           Color background);

// Gives `area` back to the picture `self` is drawn in, `self` (and, in a group, only `self`) left
// out, before `self` draws there anew over what lies under it; nothing during a whole repaint.
void GiveBackArea(DrawContext& dc, const graphics::CDraw& self, const CRect& area, Color background);

// Whether what is drawn now is drawn again inside an area given back (clipped to it): a drawing
// made so is not the object's own.
bool GivingBack();

// Where the full repaint draws a moving object: where its tick draws it now (`place`). A window
// repainted whole (not an area given back) shows it there alone, so that is where it was drawn
// last (`lastDrawn`), the place its next tick erases.
CRect RepaintedPlace(const CRect& place, CRect& lastDrawn);

// A window's tick over its picture, made before the tick's redraws: the text displays at the top of
// the list (TextDisplay) foresee the drawings their redraws are about to make, and all that those
// give back is given back at once, each object met drawn again once, clipped to all the areas (on
// a canvas; area by area on another context); each display then draws without giving back again.
// A text on the picture that repeats its drawing decides at its turn, where what was drawn before
// it in the tick is known. The drawings foreseen and not made (a tick that ends early) are
// forgotten at the tick's end, their displays showing their last drawing again.
class TickGiveBack {
public:
    TickGiveBack(DrawContext& dc, const graphics::DrawObjectList& objects);
    ~TickGiveBack();
    TickGiveBack(const TickGiveBack&) = delete;
    TickGiveBack& operator=(const TickGiveBack&) = delete;

private:
    DrawContext& m_dc;
    std::vector<PaintedText*> m_planned;
};

} // namespace dcs::station
