// A stop signal held back and ignored for a scope; the stop signals' state saved for one.
#include "platform/process/testing/held_stop_signal.h"

#include "platform/process/stop_signals.h"

#include <pthread.h>

namespace dcs::processtest {

HeldAndIgnoredStopSignal::HeldAndIgnoredStopSignal(int signal) : m_signal(signal)
{
    // The whole taken set is blocked, not just m_signal; a stop signal ignored at the program's
    // start is not in it.
    const sigset_t stop = stopSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &stop, &m_maskBefore);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(m_signal, &ignore, &m_actionBefore);
}

// The action comes back before the mask, so a signal let through here meets the earlier action.
HeldAndIgnoredStopSignal::~HeldAndIgnoredStopSignal()
{
    ::sigaction(m_signal, &m_actionBefore, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &m_maskBefore, nullptr);
}

SavedStopSignals::SavedStopSignals()
{
    ::pthread_sigmask(SIG_SETMASK, nullptr, &m_mask);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], nullptr, &m_actions[i]);
}

// Same order as above: a stop still pending when the old mask returns is handled by its restored
// action, not by one set within the scope.
SavedStopSignals::~SavedStopSignals()
{
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &m_actions[i], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
}

} // namespace dcs::processtest
