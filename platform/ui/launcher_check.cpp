// The launcher check with its refusal.
#include "platform/ui/launcher_check.h"

#include "platform/ui/feedback.h"

namespace dcs::ui {

ipc::LauncherStatus requireLauncher(Log& log)
{
    ipc::LauncherStatus status = ipc::checkLauncher();
    if (status.state != ipc::LauncherState::Running) {
        beep();
        log.Show(Message{kLauncherMessage, "", MessageKind::Error});
    }
    return status;
}

} // namespace dcs::ui
