// The moments a stop signal can reach a window program, from its first statement to its teardown,
// for the tests of its orderly end.
#pragma once

#include "platform/process/process.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::ipctest {

struct StopMoment {
    std::string name;
    // After the program has its stop signals in hand: held (the first statement of its main) or
    // caught (its orderly stop in place), whichever is seen first; none: once it runs.
    std::optional<std::chrono::milliseconds> afterStart;
    bool twice = false; // a second SIGTERM 10 ms after the first
};

// 0, 5, 20, 50 and 100 ms after the start and once running, each with one SIGTERM and with two.
std::vector<StopMoment> stopMoments();

// Starts a program through `start`, sends SIGTERM at `moment` (`running` says that the program
// runs, its window up) and waits for its end: its exit status (128 + the signal that ended it), or
// none when it did not end within 30 s (it is killed then).
std::optional<int> stopAt(const StopMoment& moment, const std::function<ChildProcess()>& start,
                          const std::function<bool()>& running);

} // namespace dcs::ipctest
