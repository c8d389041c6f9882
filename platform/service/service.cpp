#include "platform/service/service.h"

#include "platform/process/stop_signals.h"

#include <csignal>
#include <pthread.h>

namespace dcs {

namespace {

// SIGUSR1, and SIGTERM and SIGINT unless ignored as the program started (a script's background
// program has SIGINT ignored, so that the terminal's interrupt leaves it running).
sigset_t serviceSignalSet()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    for (const int s : {SIGTERM, SIGINT})
        if (!ignoredAtStart(s))
            sigaddset(&signals, s);
    return signals;
}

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
            if (onUser1)
                onUser1();
            continue;
        }
        return;
    }
}

} // namespace dcs
