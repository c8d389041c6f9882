// The "FR77" message to the launcher.
#include "gateways/gateway/core/launcher_link.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/window_message.h"
#include "platform/ipc/window_socket.h"

namespace dcs::gateway {

// Sends the launcher write list as one copy-data message to the launcher's window. The window is
// looked up again for each hand-over and not remembered here, so no stale window class is kept
// between calls.
std::optional<std::string> FindLauncherWindow() { return ipc::findProgramWindow(ipc::kLauncherProgram); }

void LauncherLink::HandOver(const protocol::LauncherWriteList& list)
{
    const auto launcher = FindLauncherWindow();
    if (!launcher)
        return;
    ipc::postMessage(*launcher, ipc::copyDataMessage(ipc::copyDataTag(protocol::kLauncherWriteTag),
                                                     protocol::encodeLauncherWriteList(list)));
}

} // namespace dcs::gateway
