// The display ticks of the pop-up picture windows over their own object lists: fewer kinds than
// the main view animates, no state tables, and the value displays and switches drawn over the
// colour the window shows under them. The pop-up action window also repaints a bitmap object found
// under a transparent display or switch from its library picture; its filled rectangles leave the
// main picture's groups alone.
#pragma once

#include "station/objects/display_rules.h"
#include "station/objects/library_pictures.h"
#include "station/objects/station_canvas.h"
#include "station/objects/station_object.h"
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

// The filled shapes' calls of a nested window: (1) an analog link with line or fill colour change
// or move; (2) a digital link with digital line or fill colours; (3) hiding or blinking, after the
// blink phase is flipped; (4) a three-position link; and, when `packed`, (5) a packed link.
template <class Shape>
void PopupNestedShapeCalls(Shape& shape, DrawContext& dc, bool packed)
{
    const int kind = shape.linkKind;
    if (kind == 0 && (shape.borderRangeOn != 0 || shape.fillRangeOn != 0 || shape.moveOn != 0))
        shape.DrawDynamic(dc);
    if (kind == 1 && (shape.stateLineColourOn != 0 || shape.stateColourOn != 0))
        shape.DrawDynamic(dc);
    if (shape.hideOn != 0 || shape.blink != 0) {
        FlipPhase(BlinkPhase(shape));
        shape.DrawDynamic(dc);
    }
    if (kind == 2)
        shape.DrawDynamic(dc);
    if (packed && kind == 3)
        shape.DrawDynamic(dc);
}

// The colour a pop-up window's value display or switch (15, 26) takes as its background before
// its redraw: the canvas one pixel right of and below its text origin; a pointer (27) the canvas
// two pixels left of its rectangle's top-left corner. Other objects take nothing.
void SamplePopupBackground(graphics::CDraw& object, const StationCanvas& canvas);

// A pop-up tick over a window's own table: the object updates, then, through one session, each
// object in list order sampled (SamplePopupBackground) and redrawn by the table.
void RunPopupTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                  const TickTable& table);

// The redraw walk: 15 and 26 take the canvas colour one pixel right of and below their text origin
// as their background (and, in the action window, the last bitmap object of the list under them),
// 27 the colour two pixels left of its top-left corner; the others by the table.
void RedrawPopupObjects(const graphics::DrawObjectList& objects, DrawContext& dc, const StationCanvas& canvas,
                        LibraryPictureCache& library, PopupKind kind);

// The update and the redraws onto the canvas through one session.
void RunPopupTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                  LibraryPictureCache& library, PopupKind kind);

// The library picture of the last bitmap object (type code 28) of the list that stands under the
// area; empty when none does.
BackgroundPicture PopupUnderlay(const graphics::DrawObjectList& objects, const CRect& area, LibraryPictureCache& library);

} // namespace dcs::station
