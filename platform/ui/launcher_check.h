// The start-up check of the programs that need the launcher Ignivo: its registry values say it
// runs ("bIgnivoRun" begins with 'Y') and a window of its published class exists.
#pragma once

#include "platform/ipc/program_window.h"
#include "platform/log/log.h"

namespace dcs::ui {

inline constexpr const char* kLauncherMessage = "请先运行Ignivo.exe程序，再运行本程序！";

// Checks the launcher; when it does not run, beeps and shows kLauncherMessage (error icon) and
// the program should end. The status tells the caller more (the key missing, "IsOnline").
ipc::LauncherStatus requireLauncher(Log& log);

} // namespace dcs::ui
