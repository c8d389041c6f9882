#include "platform/service/service.h"

#include "platform/process/stop_signals.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace dcs {

namespace {

// SIGUSR1, and the stop signals not ignored as the program started (a script's background program
// has SIGINT ignored, so that the terminal's interrupt leaves it running; nohup ignores SIGHUP).
sigset_t serviceSignalSet()
{
    sigset_t signals = stopSignalSet();
    sigaddset(&signals, SIGUSR1);
    return signals;
}

// Set by requestStop(), then SIGUSR1 is sent: the wait that takes a SIGUSR1 (an outside one pending
// at the same time is taken with it as one) finds it set.
std::atomic<bool> g_stopRequested{false};

} // namespace

ServiceSignals::ServiceSignals()
{
    const sigset_t signals = serviceSignalSet();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void ServiceSignals::waitForStop(const std::function<void()>& onUser1) const
{
    const sigset_t signals = serviceSignalSet();
    while (true) {
        int sig = 0;
        if (sigwait(&signals, &sig) != 0)
            continue;
        if (sig == SIGUSR1) {
            if (g_stopRequested.exchange(false))
                return;
            if (onUser1)
                onUser1();
            continue;
        }
        return;
    }
}

void ServiceSignals::requestStop()
{
    g_stopRequested = true;
    ::kill(::getpid(), SIGUSR1);
}

} // namespace dcs
