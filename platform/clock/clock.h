// The clocks of the system: calendar seconds through an injectable function (so that tests set
// the time), and the steady clock's grid of periodic work.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace dcs {

// Calendar time in whole seconds since 1970, as the system's 32-bit time values hold it.
using SecondsClock = std::function<std::int32_t()>;
SecondsClock systemSecondsClock();

using SteadyTime = std::chrono::steady_clock::time_point;

// Periodic work on a grid of `period` steps: the start of the run after the one due at `due`,
// once that run has ended at `now`. A run that ends after its next grid point has passed moves
// the next run to the first grid point still ahead, so runs never pile up and the grid never
// drifts.
inline SteadyTime nextGridPoint(SteadyTime due, SteadyTime now, std::chrono::nanoseconds period)
{
    SteadyTime next = due + period;
    if (next <= now)
        next += ((now - next) / period + 1) * period;
    return next;
}

} // namespace dcs
