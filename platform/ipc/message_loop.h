// The main loop of a program that owns a window class and shows no window (the stand-ins of the
// outside programs): the messages of its class, one after the other, until SIGTERM, SIGINT or
// SIGHUP.
#pragma once

#include "platform/ipc/window_socket.h"

#include <functional>

namespace dcs::ipc {

// The stop signals (SIGTERM, SIGINT, SIGHUP) held back from their default action and delivered to a
// descriptor; one of them ignored as the program started stays ignored. Made first in main, before
// any thread; throws IpcError when the descriptor cannot be made.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Hands every message of the window's class to `handle` until a stop signal arrives.
void serveMessages(WindowClass& window, const StopSignals& stop,
                   const std::function<void(const WindowMessage&)>& handle);

} // namespace dcs::ipc
