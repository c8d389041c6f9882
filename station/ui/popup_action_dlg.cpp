// The pop-up action window.
#include "station/ui/popup_action_dlg.h"

namespace dcs::station::ui {

CPopupActionDlg::CPopupActionDlg(PopupStation& station)
    : PopupPictureWindow(station, PopupKind::Action, commands::Caller::PopupAction)
{
}

void CPopupActionDlg::StartTimers()
{
    StartTimer(2, 10);
    StartTimer(1, 500);
}

} // namespace dcs::station::ui
