// The message loop of the window-less programs.
#include "platform/ipc/message_loop.h"

#include "platform/process/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace dcs::ipc {

// Turns stop signals into a readable descriptor, so that a single poll waits for them and for
// window messages. StopSignals blocks the signals first; unblocked, they would take their usual
// action instead of waiting to be read.
StopSignals::StopSignals()
{
    const sigset_t stop = stopSignalSet();
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    m_fd = ::signalfd(-1, &stop, SFD_CLOEXEC);
    if (m_fd < 0)
        throw IpcError(std::string("signalfd: ") + std::strerror(errno));
}

StopSignals::~StopSignals()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void serveMessages(WindowClass& window, const StopSignals& stop,
                   const std::function<void(const WindowMessage&)>& handle)
{
    while (true) {
        pollfd fds[2] = {{window.fd(), POLLIN, 0}, {stop.fd(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Checked before the messages, so a stop wins when both are ready.
        if (fds[1].revents & POLLIN)
            return;
        while (auto m = window.receive())
            handle(*m);
    }
}

} // namespace dcs::ipc
