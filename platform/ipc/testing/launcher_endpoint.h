// Test support: a stand-in for the launcher's window (its class published under the launcher's key)
// that collects the messages sent to it.
#pragma once

#include "platform/ipc/window_socket.h"

#include <chrono>
#include <optional>
#include <string>

namespace dcs::ipctest {

class LauncherEndpoint {
public:
    // Publishes "ClassName" under the launcher's key and takes that class.
    explicit LauncherEndpoint(std::string className = "Ignivo");

    // The next message, waiting at most `timeout` for it.
    std::optional<ipc::WindowMessage> next(std::chrono::milliseconds timeout);
    // A message that waits now, without waiting.
    std::optional<ipc::WindowMessage> pending() { return m_window.receive(); }

private:
    ipc::WindowClass m_window;
};

// Writes "ClassName" under the launcher's key without taking the class.
void PublishLauncherClass(const std::string& className);

// The launcher as the start-up checks find it running: its class "Ignivo" taken, "ClassName" and
// "bIgnivoRun" = "Y" under its key. Throws std::runtime_error when the registry cannot be written.
class RunningLauncher {
public:
    RunningLauncher();

private:
    ipc::WindowClass m_window;
};

} // namespace dcs::ipctest
