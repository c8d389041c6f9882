// A window program stopped at a chosen moment of its life.
#include "platform/ipc/testing/stop_moments.h"

#include "platform/ipc/testing/scratch_session.h"

#include <csignal>
#include <thread>

namespace dcs::ipctest {

using namespace std::chrono_literals;

std::vector<StopMoment> stopMoments()
{
    std::vector<StopMoment> moments;
    for (const bool twice : {false, true}) {
        const std::string times = twice ? ", twice" : "";
        for (const auto delay : {0ms, 5ms, 20ms, 50ms, 100ms})
            moments.push_back({std::to_string(delay.count()) + " ms after the start" + times, delay, twice});
        moments.push_back({"once running" + times, std::nullopt, twice});
    }
    return moments;
}

std::optional<int> stopAt(const StopMoment& moment, const std::function<ChildProcess()>& start,
                          const std::function<bool()>& running)
{
    ChildProcess program = start();
    // Its start: polled often, since the signals are held for tens of milliseconds only before the
    // orderly stop catches them (a busy host may let the poll miss that, and see them caught).
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline && program.running() &&
           !inSignalMask(program.pid(), "SigBlk:", SIGTERM) && !inSignalMask(program.pid(), "SigCgt:", SIGTERM))
        std::this_thread::sleep_for(200us);
    if (moment.afterStart)
        std::this_thread::sleep_for(*moment.afterStart);
    else
        waitFor([&] { return running() && !inSignalMask(program.pid(), "SigBlk:", SIGTERM); }, 30s);
    program.signal(SIGTERM);
    if (moment.twice) {
        std::this_thread::sleep_for(10ms);
        program.signal(SIGTERM);
    }
    const std::optional<int> status = program.wait(30s);
    if (!status)
        program.terminate(0ms);
    return status;
}

} // namespace dcs::ipctest
