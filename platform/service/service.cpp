#include "platform/service/service.h"

#include <csignal>
#include <pthread.h>

namespace dcs {

namespace {

sigset_t serviceSignalSet()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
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
