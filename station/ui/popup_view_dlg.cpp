// The nested pop-up picture window.
#include "station/ui/popup_view_dlg.h"

namespace dcs::station::ui {

CPopupViewDlg::CPopupViewDlg(PopupStation& station, QWidget* owner)
    : PopupPictureWindow(station, PopupKind::Nested, commands::Caller::NestedPopup, owner)
{
}

void CPopupViewDlg::StartTimers()
{
    StartTimer(2, 500);
}

} // namespace dcs::station::ui
