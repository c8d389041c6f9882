// The main view's pop-up action windows: at most 10 open at a time, each opened for a hot spot or
// button of action kind 1 or a condition pop-up (whose window-open flag it sets), and each deleted
// after its close notice, which also clears the opener's flag in the view's object lists.
#pragma once

#include "station/ui/popup_action_dlg.h"

#include <functional>
#include <vector>

namespace dcs::station::ui {

class PopupWindowSet {
public:
    // `owner` (the view) owns the refusal message and receives the close notices; `lists` gives
    // the view's object lists whose flags a notice clears.
    PopupWindowSet(PopupStation& station, QWidget* owner,
                   std::function<std::vector<const graphics::DrawObjectList*>()> lists);
    ~PopupWindowSet();
    PopupWindowSet(const PopupWindowSet&) = delete;
    PopupWindowSet& operator=(const PopupWindowSet&) = delete;

    // Opens the window of a hot spot, button or condition pop-up; with 10 open, says
    // "同时显示的对话框请不要多于10个!" and opens nothing (false).
    bool Open(graphics::CDraw& opener);
    // The close notice of the window opened by the object with that index.
    void OnPopupClosed(int objectIndex);
    // Closes and deletes every window without its notice.
    void CloseAll();

    int Count() const { return static_cast<int>(m_windows.size()); }
    CPopupActionDlg* At(int i) const { return m_windows[static_cast<std::size_t>(i)]; }

private:
    PopupStation& m_station;
    QWidget* m_owner;
    std::function<std::vector<const graphics::DrawObjectList*>()> m_lists;
    std::vector<CPopupActionDlg*> m_windows;
};

} // namespace dcs::station::ui
