// PelmonB's display-only pop-up picture window (`CPopupViewDlg`, window A), opened from inside a
// pop-up action window: its window file's objects animated on timer 2 every 500 ms, clicks
// ignored, and its close told to the window that opened it (WM_USER+12, with its tag and itself),
// which then deletes it.
#pragma once

#include "station/pelmonb/popups/pelmon_popup_window.h"

namespace dcs::station::pelmonb {

inline constexpr int kPopupViewTemplate = 139;
inline constexpr const char* kFailTimer = "Fail to create timer";

class CPopupActionDlg;

class CPopupViewDlg : public PelmonPopupWindow {
    Q_OBJECT
public:
    // `owner` is the window B that opens it; `rect` the opening object's pop-up rectangle in screen
    // pixels; `tag` the opening object's index.
    CPopupViewDlg(CPopupActionDlg* owner, std::filesystem::path pictureFolder, std::string windowName, CRect rect,
                  int tag, const PelmonPopupServices& services);

    CPopupActionDlg* Owner() const { return m_owner; }

    // The tick of every timer: the value refresh, then the redraws by type code.
    void OnTimer(int timer) override;
    // The value refresh by type code.
    void RefreshValues();
    // The bit of a block's value word, looked up in the Device table only: any other kind, or a
    // block not found there, gives that bit of the block number itself.
    int GetDeviceBit(int station, int kind, int blockNumber, int bit) const;

Q_SIGNALS:
    // WM_USER+12, posted after the window has closed: the owner deletes the window.
    void NestedClosed(int tag, dcs::station::pelmonb::CPopupViewDlg* window);

protected:
    void StartTimers() override;
    void closeEvent(QCloseEvent*) override;
    // Clicks and moves take the default handling only.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    CPopupActionDlg* m_owner;
    bool m_closed = false;
};

} // namespace dcs::station::pelmonb
