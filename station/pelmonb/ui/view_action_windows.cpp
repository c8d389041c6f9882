// The pop-up action windows a picture view opens.
#include "station/pelmonb/ui/view_action_windows.h"

#include "station/pelmonb/popups/popup_action_dlg.h"

namespace dcs::station::pelmonb {

ActionWindowOpener MakeActionWindowOpener(const PelmonPopupServices& services)
{
    return [services](CPelmonBView& owner, const ActionWindowRequest& request) -> QWidget* {
        auto* window = new CPopupActionDlg(&owner, request.file.parent_path(), request.file.filename().string(),
                                           request.rect, request.tag, services);
        // Queued: the view deletes the window, which must first finish its own close.
        QObject::connect(
            window, &CPopupActionDlg::PopupClosed, &owner,
            [&owner](int tag, CPopupActionDlg*) { owner.OnPopupClosed(tag); }, Qt::QueuedConnection);
        window->Create();
        window->setWindowTitle(QString::fromStdString(request.title));
        return window;
    };
}

} // namespace dcs::station::pelmonb
