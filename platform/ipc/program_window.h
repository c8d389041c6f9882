// The windows of the system's programs found through the class names they publish under the
// current user's key "software\Local KR7700 DCS\<program>\Initialization\" (value "ClassName"),
// and the check that the launcher Ignivo runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dcs::ipc {

// The registry key name of the launcher's values.
inline constexpr std::string_view kLauncherProgram = "KR7700启动";

// "software\Local KR7700 DCS\<program>\Initialization\".
std::string programKeyPath(std::string_view program);

// The class name of the program's window when the key opens and a window of that class exists.
std::optional<std::string> findProgramWindow(std::string_view program);

enum class LauncherState {
    Running,    // "bIgnivoRun" begins with 'Y' and a window of class "ClassName" exists
    NoKey,      // the launcher's key cannot be opened
    NotRunning, // "bIgnivoRun" does not begin with 'Y'
    NoWindow,   // no window of class "ClassName"
};

struct LauncherStatus {
    LauncherState state = LauncherState::NoKey;
    std::string className; // the launcher's window class, as published
    bool online = false;   // "IsOnline" reads as 1
};

// Reads the launcher's values ("ClassName", "IsOnline", "bIgnivoRun") and looks for its window.
LauncherStatus checkLauncher();

} // namespace dcs::ipc
