// The pop-up action windows (window B) that a picture view opens, for its conditional pop-ups and
// for its buttons and hot spots of action 1: made over the view, titled, shown, and on closing
// handed back to the view (WM_USER+6 with the window's tag), which deletes it.
#pragma once

#include "station/pelmonb/popups/popup_services.h"
#include "station/pelmonb/ui/pelmonb_view.h"

namespace dcs::station::pelmonb {

// The opener the application gives every picture view (`CPelmonBView::SetActionWindowOpener`).
// A request without a file (its stored name was no plain file name) gives an empty window.
ActionWindowOpener MakeActionWindowOpener(const PelmonPopupServices& services);

} // namespace dcs::station::pelmonb
