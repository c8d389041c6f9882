// A stop signal held back and ignored for a scope, as a window program has its stop signals from
// its first statement on and during its teardown: what it starts meanwhile must not inherit them.
#pragma once

#include "platform/process/stop_signals.h"

#include <array>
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

// The calling thread's signal mask and the actions of the stop signals, given back at the end of
// the scope: a test that holds the stop signals and installs the orderly stop (which holds and
// ignores them again at its end) leaves the tests after it as they were.
class SavedStopSignals {
public:
    SavedStopSignals();
    ~SavedStopSignals();
    SavedStopSignals(const SavedStopSignals&) = delete;
    SavedStopSignals& operator=(const SavedStopSignals&) = delete;

private:
    sigset_t m_mask{};
    std::array<struct sigaction, kStopSignals.size()> m_actions{};
};

} // namespace dcs::processtest
