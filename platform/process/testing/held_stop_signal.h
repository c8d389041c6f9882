// A stop signal held back and ignored for a scope, as a window program has its stop signals from
// its first statement on and during its teardown: what it starts meanwhile must not inherit them.
#pragma once

#include <csignal>

namespace dcs::processtest {

// Blocks the stop signals this program takes in the calling thread and ignores `signal`; the
// destructor restores the mask and the action that were.
class HeldAndIgnoredStopSignal {
public:
    explicit HeldAndIgnoredStopSignal(int signal);
    ~HeldAndIgnoredStopSignal();
    HeldAndIgnoredStopSignal(const HeldAndIgnoredStopSignal&) = delete;
    HeldAndIgnoredStopSignal& operator=(const HeldAndIgnoredStopSignal&) = delete;

private:
    int m_signal;
    sigset_t m_maskBefore{};
    struct sigaction m_actionBefore {};
};

} // namespace dcs::processtest
