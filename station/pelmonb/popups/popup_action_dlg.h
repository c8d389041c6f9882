// PelmonB's pop-up action window (`CPopupActionDlg`, window B) that a picture view opens above
// itself for a conditional pop-up object or for a button or hot spot of action kind 1: its window
// file's objects refreshed 10 ms after opening (timer 1, once) and then every 500 ms (timer 2), the
// operator's clicks on its buttons and hot spots through PelmonB's command road (the rights test
// first on every button, at most one nested window A, a held "MAO" press repeated on timer 3), the
// point information under a right click, the release of a held press when the pointer leaves it,
// and its close told to the owner view (WM_USER+6 with its tag), which then deletes it.
#pragma once

#include "station/pelmonb/popups/pelmon_popup_window.h"

#include <memory>

namespace dcs::station::commands {
struct ClickedObject;
}

namespace dcs::station::pelmonb {

class CPopupViewDlg;
class PelmonCommands;

inline constexpr int kPopupActionTemplate = 133;
inline constexpr int kHandCursorResource = 131;
inline constexpr const char* kFailTimer2 = "Fail to create timer 2";
inline constexpr const char* kOneNestedWindow = "同时显示的对话框请不要多于1个!";

class CPopupActionDlg : public PelmonPopupWindow {
    Q_OBJECT
public:
    // `ownerView` is the picture view that opens it; `rect` the opening object's pop-up rectangle
    // in screen pixels; `tag` the opening object's index. The window file is `windowName` in
    // `pictureFolder`.
    CPopupActionDlg(QWidget* ownerView, std::filesystem::path pictureFolder, std::string windowName, CRect rect,
                    int tag, const PelmonPopupServices& services);
    // Deleting the window closes it and its nested window without any notice.
    ~CPopupActionDlg() override;

    QWidget* OwnerView() const { return m_ownerView; }
    // The nested window A, or null; their count (0 or 1).
    CPopupViewDlg* Nested() const;
    int NestedCount() const { return m_nestedCount; }

    // Drops the repeated entries of the object list (the first of each stays).
    void RemoveDuplicateListEntries();

    // The tick of every timer: timer 3 repeats the held press first, then the value refresh and the
    // redraws; timer 1 then stops.
    void OnTimer(int timer) override;
    void RefreshValues();
    // The view's block-bit look-up: the block's entry in the table of its kind, else that bit of
    // the block number itself.
    int GetBlockValue(int station, int kind, int blockNumber, int bit) const;

    // The operator's actions at a client point (what the mouse handlers call).
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnLButtonDblClk(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnMouseMove(int x, int y);

    // WM_USER+12 from the nested window: its opening objects are re-armed and it is deleted.
    int OnNestedClosed(int tag, CPopupViewDlg* window);

    PelmonCommands& Commands();

Q_SIGNALS:
    // WM_USER+6, posted after the window has closed: the owner view removes the window from its
    // list and deletes it.
    void PopupClosed(int tag, dcs::station::pelmonb::CPopupActionDlg* window);

protected:
    void StartTimers() override;
    void closeEvent(QCloseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    struct Actions;
    // Opens the nested window of a kind-1 object whose window-open flag is 0; false when the
    // handler ends (a nested window is open already).
    bool OpenNested(graphics::CDraw& opener);
    // The rights test that the press and the double click make first on every button.
    bool RightsAllow(const graphics::CDraw& button);
    // A box of a press takes its button-up: the pressed button's red frame goes before it shows.
    void FaceUp(const commands::ClickedObject& clicked);
    void CloseNested();

    QWidget* m_ownerView;
    std::unique_ptr<Actions> m_actions;
    CPopupViewDlg* m_nested = nullptr;
    int m_nestedCount = 0;
    bool m_closed = false;
};

} // namespace dcs::station::pelmonb
