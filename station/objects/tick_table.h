// The type codes of the station's picture objects and what the display tick does with an object of
// each: the object update, which writes the object's live inputs from the station's points and
// tables, and the per-tick redraw. The code is the stored header's; an object of a code the table
// does not hold (or whose class is not the code's) stays in its list, is painted by the full
// repaint and is never updated or redrawn by the tick. Windows that animate fewer kinds (the
// pop-up windows) make tables of their own; a later kind adds its entry to StationTickTable.
#pragma once

#include "graphics/model/draw_object.h"
#include "station/objects/station_inputs.h"

#include <functional>
#include <map>

namespace dcs::station {

struct TickAction {
    std::function<void(graphics::CDraw&, const StationInputs&)> update; // empty: nothing to read
    std::function<void(graphics::CDraw&, DrawContext&)> redraw;         // empty: nothing to draw
};

class TickTable {
public:
    // Sets the action of a code (replacing one set before).
    void Add(int typeCode, TickAction action);
    // The action of a code; null when the table does not hold it.
    const TickAction* Find(int typeCode) const;

    // An action that works on objects of class T only (another class does nothing).
    template <class T>
    static TickAction Of(void (*update)(T&, const StationInputs&), void (*redraw)(T&, DrawContext&))
    {
        TickAction a;
        if (update)
            a.update = [update](graphics::CDraw& o, const StationInputs& in) {
                if (auto* t = dynamic_cast<T*>(&o))
                    update(*t, in);
            };
        if (redraw)
            a.redraw = [redraw](graphics::CDraw& o, DrawContext& dc) {
                if (auto* t = dynamic_cast<T*>(&o))
                    redraw(*t, dc);
            };
        return a;
    }

private:
    std::map<int, TickAction> m_actions;
};

// The main view's table, of every kind this library animates:
//   2 CSolidRect, 6 CSolEllipse, 10 CSolPolygon: up to six redraws (filled_animation.h), the
//     rectangle's after the group-repaint suppression switch is cleared;
//   4 CSolRoundRect: up to five redraws; 8 CSolSector: up to three;
//   1 CLine, 12 CFoldLine, 28 CMyBitmap: blink phase inverted, redraw when animated;
//   13 CText: drawn again where its last drawing no longer stands (CText::Tick);
//   14 CClock: the current time stored, then its redraw;
//   15 CData, 16 CBar, 26 CSwitch, 27 CPointer, 50 CSevernNumPipe: their redraws;
//   24 CGroup: blink phase inverted, redraws when animated;
//   17 CNewRtCurve: its pens' values; the tick counted, sampled and redrawn on its divider;
//   19 CXYCurve: its two values; sampled and redrawn;
//   20 CQVButton: the point's state; the redraw when its colour follows the point;
//   21 CAlarm: its per-tick update and redraw;
//   25 CHot: nothing;
//   40 CCondPopDlg: the point's reading (the main view then applies the opening rule).
const TickTable& StationTickTable();

} // namespace dcs::station
