// Program windows found through their published class names; the launcher check.
#include "platform/ipc/program_window.h"

#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"

namespace dcs::ipc {

// Looks programs up in the registry and then confirms that their window exists, since a published
// class name can outlive its program. Both lookups build the key path here; findProgramWindow
// gives a name or nothing, while checkLauncher also tells why the launcher does not count as
// running.
std::string programKeyPath(std::string_view program)
{
    return "software\\Local KR7700 DCS\\" + std::string(program) + "\\Initialization\\";
}

std::optional<std::string> findProgramWindow(std::string_view program)
{
    const auto key = registry::Key::open(registry::Hive::CurrentUser, programKeyPath(program));
    if (!key)
        return std::nullopt;
    std::string className = key->string("ClassName").value_or(std::string());
    if (!windowExists(className))
        return std::nullopt;
    return className;
}

LauncherStatus checkLauncher()
{
    LauncherStatus status;
    const auto key = registry::Key::open(registry::Hive::CurrentUser, programKeyPath(kLauncherProgram));
    // The state is still NoKey, its default.
    if (!key)
        return status;
    status.className = key->string("ClassName").value_or(std::string());
    // Accepts the flag stored as the text 1 or as the number 1.
    status.online = key->string("IsOnline") == "1" || key->integer("IsOnline") == 1u;
    const std::string run = key->string("bIgnivoRun").value_or(std::string());
    // The empty test must come first, as front() needs a character.
    if (run.empty() || run.front() != 'Y')
        status.state = LauncherState::NotRunning;
    else if (!windowExists(status.className))
        status.state = LauncherState::NoWindow;
    else
        status.state = LauncherState::Running;
    return status;
}

} // namespace dcs::ipc
