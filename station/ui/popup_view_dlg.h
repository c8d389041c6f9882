// The nested pop-up picture window (`CPopupViewDlg`) a pop-up window opens for a hot spot or
// button of action kind 1: its picture refreshed every 500 ms, its close told to the window that
// opened it.
#pragma once

#include "station/ui/popup_window.h"

namespace dcs::station::ui {

class CPopupViewDlg : public PopupPictureWindow {
public:
    // `owner`: the window it belongs to (none in the tests that hold the window themselves).
    explicit CPopupViewDlg(PopupStation& station, QWidget* owner = nullptr);

protected:
    void StartTimers() override;
};

} // namespace dcs::station::ui
