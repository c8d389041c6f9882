// The station's condition pop-up: the opening rule and the window's title.
#include "station/objects/cond_pop.h"

#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"

#include <algorithm>

namespace dcs::station {

// Decides when a watched digital reading should open a window, and resets the open flags when one
// closes. Each tick calls TakeReading and then Decide, which changes nothing itself: the caller
// opens the window and calls MarkOpened.
DCS_IMPLEMENT_SERIAL(CCondPopDlg, &graphics::CCondPopDlg::classCRuntime, 1)

// The state before the first reading, so that the first reading is a change.
CCondPopDlg::CCondPopDlg() { digitalState = -1; }

// Call this once per decision, since a repeated reading wipes out the change. With trigger value
// 1, readings 0, 1, 1 meet the rule only at the second.
void CCondPopDlg::TakeReading(int reading)
{
    previousState = digitalState;
    digitalState = reading;
}

CondPopDecision CCondPopDlg::Decide(int openWindows) const
{
    if (digitalState == previousState || digitalState != condition)
        return CondPopDecision::Nothing;
    // Tested before the count, so an object whose own window is open never reports TooMany.
    if (windowOpen == 1)
        return CondPopDecision::AlreadyOpen;
    if (openWindows >= kMaxOpenPopups)
        return CondPopDecision::TooMany;
    return CondPopDecision::Open;
}

void CCondPopDlg::OffsetPasted() { RectShape::OffsetForPaste(); }

std::string PopupWindowTitle(const std::string& windowName)
{
    const auto dot = windowName.find('.');
    if (dot == std::string::npos)
        return windowName;
    // "pump.pic2" becomes "pump2". The min keeps substr inside the string when fewer than four
    // characters remain, so "a.b" becomes "a".
    return windowName.substr(0, dot) + windowName.substr(std::min(windowName.size(), dot + 4));
}

void ClearWindowOpen(const graphics::DrawObjectList& objects, int objectIndex)
{
    // The loop runs on after a match, so objects sharing the index are all cleared.
    for (const auto& o : objects) {
        if (o->index != objectIndex)
            continue;
        if (auto* hot = dynamic_cast<CHot*>(o.get()); hot && hot->actionKind == graphics::action::Window)
            hot->windowOpen = 0;
        else if (auto* button = dynamic_cast<CQVButton*>(o.get()); button && button->actionKind == graphics::action::Window)
            button->windowOpen = 0;
        else if (auto* pop = dynamic_cast<CCondPopDlg*>(o.get()))
            pop->windowOpen = 0;
    }
}

} // namespace dcs::station
