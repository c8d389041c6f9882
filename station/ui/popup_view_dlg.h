// The nested pop-up picture window (`CPopupViewDlg`) a pop-up window opens for a hot spot or
// button of action kind 1: its picture refreshed every 500 ms, its close told to the window that
// opened it.
#pragma once

#include "station/ui/popup_window.h"

namespace dcs::station::ui {

class CPopupViewDlg : public PopupPictureWindow {
public:
    explicit CPopupViewDlg(PopupStation& station);

protected:
    void StartTimers() override;
};

} // namespace dcs::station::ui
