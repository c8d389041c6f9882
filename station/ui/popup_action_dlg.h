// The pop-up action window (`CPopupActionDlg`) the main view opens for a hot spot or button of
// action kind 1 and for a condition pop-up: its picture refreshed 10 ms after opening and then every
// 500 ms, a held command repeated every 500 ms, and its close told to the view.
#pragma once

#include "station/ui/popup_window.h"

namespace dcs::station::ui {

class CPopupActionDlg : public PopupPictureWindow {
public:
    // `owner`: the window it belongs to (none in the tests that hold the window themselves).
    explicit CPopupActionDlg(PopupStation& station, QWidget* owner = nullptr);

protected:
    void StartTimers() override;
};

} // namespace dcs::station::ui
