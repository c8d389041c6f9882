// The operator actions of Turvel's main view on the command road: the press, release, held press,
// pointer-leave release and double click of its hot spots and buttons (commands and keypad
// values), and its pop-up action windows, opened by the release of a kind-1 object and by the
// condition pop-ups the view's tick fires.
#pragma once

#include "station/commands/command_road.h"
#include "station/turvel/view_actions.h"
#include "station/ui/popup_clicks.h"
#include "station/ui/popup_station.h"
#include "station/ui/window_command_dialogs.h"

#include <memory>

namespace dcs::station {

// The view's timer 3 (the repeat of a held command).
inline constexpr int kViewRepeatTimer = 3;

class ViewClicks;

class TurvelViewActions : public ViewActions {
public:
    // Commands go over TCP with the system clock; a test gives its own link and clock.
    TurvelViewActions();
    TurvelViewActions(std::unique_ptr<commands::CommandLink> link, std::unique_ptr<commands::CommandClock> clock);
    ~TurvelViewActions() override;

    QWidget* CreatePopupWindow(CPelmonView& view, const PopupRequest& request) override;
    void OnLButtonDown(CPelmonView& view, unsigned flags, QPoint point) override;
    void OnLButtonUp(CPelmonView& view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CPelmonView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CPelmonView& view, QPoint point) override;
    void OnTimer(CPelmonView& view, int id) override;
    // A picture chosen in the browse dialog turns the point window off.
    void OnPictureBrowsed(CPelmonView& view) override;
    // A held command of the view is released.
    void OnViewGone(CPelmonView& view) override;

    // The station the road and the pop-up windows work on (bound to the view on first use).
    commands::CommandStation& Commands(CPelmonView& view);
    // The view's clicks with its modes (bound to the view on first use).
    ViewClicks& Clicks(CPelmonView& view);

private:
    struct Bound;
    Bound& Bind(CPelmonView& view);

    std::unique_ptr<commands::CommandLink> m_link;
    std::unique_ptr<commands::CommandClock> m_clock;
    std::unique_ptr<Bound> m_bound;
};

} // namespace dcs::station
