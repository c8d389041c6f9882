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
    // After the program holds its stop signals (the first statement of its main); none: once it
    // runs, its orderly stop in place.
    std::optional<std::chrono::milliseconds> afterStart;
    bool twice = false; // a second SIGTERM 10 ms after the first
};

// 0, 5, 20, 50 and 100 ms after the start and once running, each with one SIGTERM and with two.
std::vector<StopMoment> stopMoments();

struct StopOutcome {
    bool held = false;          // the program held its stop signals from its start
    std::optional<int> status;  // its exit status (128 + the signal that ended it); none: it did
                                // not end within 30 s, and was killed
};

// Starts a program through `start`, sends SIGTERM at `moment` (`running` says that the program
// runs, its window up) and waits for its end.
StopOutcome stopAt(const StopMoment& moment, const std::function<ChildProcess()>& start,
                   const std::function<bool()>& running);

} // namespace dcs::ipctest
