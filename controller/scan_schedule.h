// When the scans run: on a grid of 500 ms steps from the start. A scan that ends after its next
// grid point has passed delays the next scan to the first grid point still ahead, so ticks
// never pile up and the grid never drifts.
#pragma once

#include <chrono>

namespace dcs::controller {

using SteadyTime = std::chrono::steady_clock::time_point;
inline constexpr std::chrono::milliseconds kScanPeriod{500};
// The scan thread sleeps until this long before its grid point and then watches the clock: the
// wake-up from a sleep can come a millisecond or more late on a loaded or virtual host, the
// clock watch costs the thread this much time in every period (0.4 %).
inline constexpr std::chrono::milliseconds kWakeAhead{2};

// The start of the scan after the one due at `due`, once that scan has ended at `now`.
inline SteadyTime nextScanTime(SteadyTime due, SteadyTime now, std::chrono::nanoseconds period = kScanPeriod)
{
    SteadyTime next = due + period;
    if (next <= now)
        next += ((now - next) / period + 1) * period;
    return next;
}

} // namespace dcs::controller
