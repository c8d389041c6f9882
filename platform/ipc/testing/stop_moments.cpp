// A window program stopped at a chosen moment of its life.
#include "platform/ipc/testing/stop_moments.h"

#include "platform/ipc/testing/scratch_session.h"

#include <csignal>
#include <fstream>
#include <thread>

namespace dcs::ipctest {
namespace {

using namespace std::chrono_literals;

// True while the main thread of process `pid` blocks `signal` (`field` "SigBlk:") or catches it
// ("SigCgt:"): /proc's hexadecimal masks, signal n at bit n - 1.
bool inMask(int pid, const std::string& field, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return (std::stoull(line.substr(field.size()), nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
}

} // namespace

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
           !inMask(program.pid(), "SigBlk:", SIGTERM) && !inMask(program.pid(), "SigCgt:", SIGTERM))
        std::this_thread::sleep_for(200us);
    if (moment.afterStart)
        std::this_thread::sleep_for(*moment.afterStart);
    else
        waitFor([&] { return running() && !inMask(program.pid(), "SigBlk:", SIGTERM); }, 30s);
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
