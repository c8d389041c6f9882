// The pop-up action window.
#include "station/ui/popup_action_dlg.h"

namespace dcs::station::ui {

// Sets up the shared pop-up picture window for the action kind and starts timer 2 at 10 ms and
// timer 1 at 500 ms.
CPopupActionDlg::CPopupActionDlg(PopupStation& station, QWidget* owner)
    : PopupPictureWindow(station, PopupKind::Action, commands::Caller::PopupAction, owner)
{
}

void CPopupActionDlg::StartTimers()
{
    StartTimer(2, 10);
    StartTimer(1, 500);
}

} // namespace dcs::station::ui
