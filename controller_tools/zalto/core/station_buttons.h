// The control ids of the manager's dialog: one start and one stop button for each of the stations
// 1 to 49, and the three buttons under the grid.
#pragma once

namespace dcs::zalto {

inline constexpr int kFirstStation = 1;
inline constexpr int kLastStation = 49;

struct StationButtonIds {
    int start = 0;
    int stop = 0;
    friend bool operator==(const StationButtonIds&, const StationButtonIds&) = default;
};

// The ids of station 1..49; {0, 0} for any other number.
StationButtonIds stationButtonIds(int station);

inline constexpr int kStartAllId = 1112;
inline constexpr int kCloseAllId = 1113;
inline constexpr int kExitId = 1;

} // namespace dcs::zalto
