// The stop signals this program takes, decided by their actions as it started.
#include "platform/process/stop_signals.h"

namespace dcs {
namespace {

// Bit n for signal n, each of the stop signals whose action was "ignore" when first asked.
unsigned ignoredStopSignalsAtStart()
{
    static const unsigned ignored = [] {
        unsigned bits = 0;
        for (const int s : kStopSignals) {
            struct sigaction action {};
            if (::sigaction(s, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
                bits |= 1u << s;
        }
        return bits;
    }();
    return ignored;
}

// Asked before main, while the actions are still those the program was started with (its first
// statement holds the stop signals, its orderly stop catches them and its teardown ignores them).
[[maybe_unused]] const unsigned g_readAtStart = ignoredStopSignalsAtStart();

} // namespace

bool ignoredAtStart(int signal)
{
    for (const int s : kStopSignals)
        if (s == signal)
            return (ignoredStopSignalsAtStart() & (1u << s)) != 0;
    return false;
}

std::vector<int> takenStopSignals()
{
    std::vector<int> taken;
    for (const int s : kStopSignals)
        if (!ignoredAtStart(s))
            taken.push_back(s);
    return taken;
}

sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int s : takenStopSignals())
        sigaddset(&set, s);
    return set;
}

} // namespace dcs
