// When the scans run: on a grid of 500 ms steps (see nextGridPoint: a late scan moves the next one
// to the first grid point still ahead).
#pragma once

#include "platform/clock/clock.h"

#include <chrono>
#include <cstdint>

namespace dcs::controller {

inline constexpr std::chrono::milliseconds kScanPeriod{500};
// The scan thread sleeps until this long before its grid point and then watches the clock: the
// wake-up from a sleep can come a millisecond or more late on a loaded or virtual host, the
// clock watch costs the thread this much time in every period (0.4 %).
inline constexpr std::chrono::milliseconds kWakeAhead{2};

// The stations of one host scan at places of their own in the period: the grid of station s
// lies s/64 of a period (7.8 ms a station) after the host's steady clock's own 500 ms grid, which
// every process of the host sees alike. Stations started together therefore do not fall due at
// the same moment and queue for the cores behind one another. The first scan is the first point
// of the station's grid at least half a period after `start` (half a period to one and a half
// after it, one period on average).
inline constexpr int kGridPlaces = 64;

inline std::chrono::nanoseconds gridPlace(std::int32_t station)
{
    const std::int64_t place = ((station % kGridPlaces) + kGridPlaces) % kGridPlaces;
    return std::chrono::nanoseconds(kScanPeriod) * place / kGridPlaces;
}

inline SteadyTime firstScanDue(SteadyTime start, std::int32_t station)
{
    const std::chrono::nanoseconds period(kScanPeriod);
    const std::chrono::nanoseconds place = gridPlace(station);
    const std::chrono::nanoseconds earliest = (start + period / 2).time_since_epoch() - place;
    // The first whole period at or after `earliest` (the steady clock's epoch lies in the past).
    const auto periods = (earliest + period - std::chrono::nanoseconds(1)) / period;
    return SteadyTime(std::chrono::duration_cast<SteadyTime::duration>(periods * period + place));
}

} // namespace dcs::controller
