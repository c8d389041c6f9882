// The launcher stand-in of the tests.
#include "platform/ipc/testing/launcher_endpoint.h"

#include "platform/ipc/program_window.h"
#include "platform/registry/registry.h"

#include <poll.h>
#include <stdexcept>

namespace dcs::ipctest {

// Plays the launcher for tests by writing its registry values and owning its window class. Both
// classes take the window before they publish, so the name never points to a window not yet there.
void PublishLauncherClass(const std::string& className)
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
    if (!key || !key->set("ClassName", className))
        throw std::runtime_error("cannot write the launcher's key");
}

RunningLauncher::RunningLauncher() : m_window("Ignivo")
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
    if (!key || !key->set("ClassName", std::string("Ignivo")) || !key->set("bIgnivoRun", std::string("Y")))
        throw std::runtime_error("cannot write the launcher's values");
}

LauncherEndpoint::LauncherEndpoint(std::string className) : m_window(className) { PublishLauncherClass(className); }

std::optional<ipc::WindowMessage> LauncherEndpoint::next(std::chrono::milliseconds timeout)
{
    // A message already queued is returned without polling.
    if (auto m = m_window.receive())
        return m;
    pollfd fd{m_window.fd(), POLLIN, 0};
    // Timeout and poll error both end as no message; a timeout of 0 ms only looks, a negative one
    // waits without limit.
    if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    return m_window.receive();
}

} // namespace dcs::ipctest
