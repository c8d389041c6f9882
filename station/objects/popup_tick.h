// The display ticks of the pop-up picture windows over their own object lists: fewer kinds than
// the main view animates, no state tables, and the value displays and switches drawn over the
// colour the window shows under them. The pop-up action window also repaints a bitmap object found
// under a transparent display or switch from its library picture; its filled rectangles leave the
// main picture's groups alone.
#pragma once

#include "station/objects/display_rules.h"
#include "station/objects/library_pictures.h"
#include "station/objects/station_canvas.h"
#include "station/objects/tick_table.h"

namespace dcs::station {

enum class PopupKind {
    Action, // the pop-up action window the main view opens
    Nested, // the picture window a pop-up window opens
};

// The object updates and the redraws that need nothing but the drawing context:
//   2 CSolidRect, 6 CSolEllipse, 10 CSolPolygon, 4 CSolRoundRect: the shape calls without the state
//     table (the nested window: the analog, digital, blink and three-position calls, the ellipse
//     also the packed one); in the action window a rectangle first sets the group-repaint
//     suppression switch;
//   50 CSevernNumPipe, 16 CBar: their redraws; 14 CClock: the current time, then its redraw;
//   24 CGroup: blink phase inverted, a redraw when hiding or blinking;
//   the action window also 12 CFoldLine, 20 CQVButton (colour following its point) and
//     28 CMyBitmap as in the main view.
// 15 CData, 26 CSwitch and 27 CPointer are updated here and drawn by RedrawPopupObjects.
const TickTable& PopupTickTable(PopupKind kind);

// The colour a pop-up window's value display or switch (15, 26) takes as its background before
// its redraw: the canvas one pixel right of and below its text origin, unless that pixel is still
// what the object's own last drawing left there (NotePopupDrawing): then the colour it took before
// stays, since its own text or box is not what lies under it. A pointer (27) takes the canvas two
// pixels left of its rectangle's top-left corner. Other objects take nothing.
void SamplePopupBackground(graphics::CDraw& object, const StationCanvas& canvas);
// After a drawing of a value display or switch: notes the colour it left at that pixel.
void NotePopupDrawing(graphics::CDraw& object, const StationCanvas& canvas);

// The full repaint of a pop-up window's canvas: the background, then each object in list order
// sampled (SamplePopupBackground), drawn by its full repaint and noted (NotePopupDrawing).
void RepaintPopupPicture(const graphics::DrawObjectList& objects, StationCanvas& canvas, Color background);

// A pop-up tick over a window's own table: the object updates, then, through one session, each
// object in list order sampled (SamplePopupBackground), redrawn by the table and noted
// (NotePopupDrawing).
void RunPopupTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                  const TickTable& table);

// The redraw walk: 15 and 26 take the colour under them as their background (SamplePopupBackground;
// in the action window also the last bitmap object of the list under them) and are noted after
// their redraw, 27 the colour two pixels left of its top-left corner; the others by the table.
void RedrawPopupObjects(const graphics::DrawObjectList& objects, DrawContext& dc, const StationCanvas& canvas,
                        LibraryPictureCache& library, PopupKind kind);

// The update and the redraws onto the canvas through one session.
void RunPopupTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                  LibraryPictureCache& library, PopupKind kind);

// The library picture of the last bitmap object (type code 28) of the list that stands under the
// area; empty when none does.
BackgroundPicture PopupUnderlay(const graphics::DrawObjectList& objects, const CRect& area, LibraryPictureCache& library);

} // namespace dcs::station
