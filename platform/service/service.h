// The orderly stop of a headless program: SIGTERM and SIGINT end it, SIGUSR1 is a command it
// passes on. The signals are taken by a wait in the main thread, never by a handler. A stop signal
// ignored as the program started stays ignored.
#pragma once

#include <functional>

namespace dcs {

class ServiceSignals {
public:
    // Blocks SIGUSR1, SIGTERM and SIGINT in the calling thread; construct it before any thread is
    // started, so that every thread inherits the mask and the signals reach waitForStop().
    ServiceSignals();

    // Returns when SIGTERM or SIGINT arrives; each SIGUSR1 before that calls `onUser1`.
    void waitForStop(const std::function<void()>& onUser1) const;
};

} // namespace dcs
