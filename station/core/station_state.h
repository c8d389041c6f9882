// Everything an operator station keeps of the plant while it runs: the point lists with their
// run-time members, the station tables, this refresh's new alarms, and the copy buffer of the
// display refresh (allocated with the state, whatever the start-up could read).
#pragma once

#include "station/core/alarm_table.h"
#include "station/core/station_points.h"
#include "station/core/station_tables.h"

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <memory>

namespace dcs::station {

inline constexpr std::size_t kRefreshBufferSize = 200000;

struct StationState {
    StationState() : refreshBuffer(kRefreshBufferSize, 0) {}

    PointDatabase database;
    StationPoints points;
    StationTables tables;
    NewAlarmTable newAlarms;
    DisplayedAlarmList displayedAlarms; // the alarm-list objects' shared list
    Bytes refreshBuffer; // RefreshBuffer
    std::int64_t refreshTime = 0; // the calendar time of the last refresh
    // Called after each chunk of the point database read at start-up (a test changes the file there).
    ChunkReadHook databaseChunkRead;
};

} // namespace dcs::station
