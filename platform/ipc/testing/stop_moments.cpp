// A window program stopped at a chosen moment of its life.
#include "platform/ipc/testing/stop_moments.h"

#include "platform/ipc/testing/scratch_session.h"

#include <csignal>
#include <fstream>
#include <thread>

namespace dcs::ipctest {
namespace {

using namespace std::chrono_literals;

// True while the main thread of process `pid` blocks `signal` ("SigBlk:" in /proc, a hexadecimal
// mask, signal n at bit n - 1).
bool holds(int pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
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

StopOutcome stopAt(const StopMoment& moment, const std::function<ChildProcess()>& start,
                   const std::function<bool()>& running)
{
    StopOutcome outcome;
    ChildProcess program = start();
    // The first statement: polled often, the signals are let through again once the orderly stop is
    // in place, tens of milliseconds later.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!outcome.held && std::chrono::steady_clock::now() < deadline && program.running()) {
        outcome.held = holds(program.pid(), SIGTERM);
        if (!outcome.held)
            std::this_thread::sleep_for(200us);
    }
    if (moment.afterStart)
        std::this_thread::sleep_for(*moment.afterStart);
    else
        waitFor([&] { return running() && !holds(program.pid(), SIGTERM); }, 30s);
    program.signal(SIGTERM);
    if (moment.twice) {
        std::this_thread::sleep_for(10ms);
        program.signal(SIGTERM);
    }
    outcome.status = program.wait(30s);
    if (!outcome.status)
        program.terminate(0ms);
    return outcome;
}

} // namespace dcs::ipctest
