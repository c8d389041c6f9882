// When the scans run: on a grid of 500 ms steps from the start (see nextGridPoint: a late scan
// moves the next one to the first grid point still ahead).
#pragma once

#include "platform/clock/clock.h"

#include <chrono>

namespace dcs::controller {

inline constexpr std::chrono::milliseconds kScanPeriod{500};
// The scan thread sleeps until this long before its grid point and then watches the clock: the
// wake-up from a sleep can come a millisecond or more late on a loaded or virtual host, the
// clock watch costs the thread this much time in every period (0.4 %).
inline constexpr std::chrono::milliseconds kWakeAhead{2};

} // namespace dcs::controller
