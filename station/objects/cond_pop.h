// The station's condition pop-up (type code 40): an invisible object that watches one digital
// point and opens its pop-up window when the point's reading changes to the trigger value. The
// first reading after the picture is loaded counts as a change; while the window it opened exists
// it opens none; with 10 pop-up windows open the change is refused with a message and lost. The
// decision is made here; the main view opens the window and clears the open flag when the window
// closes.
#pragma once

#include "graphics/model/cond_pop.h"
#include "graphics/model/object_list.h"
#include "station/objects/station_object.h"

#include <string>

namespace dcs::station {

// The most pop-up windows the main view keeps open, and the message of one more.
inline constexpr int kMaxOpenPopups = 10;
inline constexpr const char* kTooManyPopups = "同时显示的对话框请不要多于10个!";

enum class CondPopDecision {
    Nothing,     // no change to the trigger value this tick
    AlreadyOpen, // met, but the window it opened is still there
    TooMany,     // met with 10 windows open: the message, and the change is lost
    Open,        // open the window (then MarkOpened)
};

class CCondPopDlg : public graphics::CCondPopDlg, public StationObject {
    DCS_DECLARE_SERIAL(CCondPopDlg)
public:
    CCondPopDlg();

    // The object update: the reading of the tick before becomes the previous state.
    void TakeReading(int reading);
    // The opening rule for this tick, with `openWindows` pop-up windows open.
    CondPopDecision Decide(int openWindows) const;
    void MarkOpened() { windowOpen = 1; }

    // The paste offset it appends after the base's slots: the object moved by (30, 30).
    virtual void OffsetPasted();

    int previousState = -1;
    int windowOpen = 0;
};

// The title of a pop-up window: its file name without the four characters from the first ".".
std::string PopupWindowTitle(const std::string& windowName);

// What the view does when a pop-up window that an object opened closes: clears the window-open
// flag of every hot spot and button of action 1 and every condition pop-up with that object index.
void ClearWindowOpen(const graphics::DrawObjectList& objects, int objectIndex);

} // namespace dcs::station
