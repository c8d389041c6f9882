// The orderly stop of a headless program: SIGTERM, SIGINT and SIGHUP end it, SIGUSR1 is a command
// it passes on. The signals are taken by a wait in the main thread, never by a handler. A stop
// signal ignored as the program started stays ignored.
#pragma once

#include <functional>

namespace dcs {

class ServiceSignals {
public:
    // Blocks SIGUSR1 and the stop signals this program takes in the calling thread; construct it
    // before any thread is started, so that every thread inherits the mask and the signals reach
    // waitForStop().
    ServiceSignals();

    // Returns when a stop signal arrives or the program asks for its stop; each SIGUSR1 before that
    // calls `onUser1`.
    void waitForStop(const std::function<void()>& onUser1) const;

    // The program's own stop, from any thread: waitForStop() returns as on a stop signal, even when
    // every stop signal was ignored as the program started.
    static void requestStop();
};

} // namespace dcs
