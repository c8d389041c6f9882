// PelmonB's conditional pop-up (type code 40): a frame on the picture (outline in the frame colour,
// its handle squares inverted when it was saved selected) that opens its pop-up window when its
// digital point changes to the trigger value. The object decides; the picture view and pop-up
// window B open the window, set the opened flag and clear it when the window closes. The first
// reading after loading counts as a change. The window's title is its file name without the dot
// and the three characters after it (PopupWindowTitle).
#pragma once

#include "station/objects/cond_pop.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

// Whether a conditional pop-up opens its window on this tick: the reading changed, it is the
// trigger value and the window it opened before is closed.
bool ShouldOpen(int previous, int current, int trigger, int opened);

class CCondPopDlg : public station::CCondPopDlg, public PelmonObject {
    DCS_DECLARE_SERIAL(CCondPopDlg)
public:
    // The rule for this object's last two readings.
    bool ShouldOpen() const { return pelmonb::ShouldOpen(previousState, digitalState, condition, windowOpen); }
};

} // namespace dcs::station::pelmonb
