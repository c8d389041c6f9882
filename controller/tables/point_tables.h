// The point tables of a station: per point kind the configuration records of the station
// database (point_records.h) and the run-time state of every point (point_states.h), in database
// order. Built by the station-database loader (load/station_database.h).
#pragma once

#include "controller/tables/point_records.h"
#include "controller/tables/point_states.h"

#include <cstdint>
#include <vector>

namespace dcs::controller {

template <class Record, class State>
struct PointTable {
    std::vector<Record> records;
    std::vector<State> states;

    std::int32_t count() const { return static_cast<std::int32_t>(records.size()); }
    // Index of the first point with this identifier, or -1.
    std::int32_t find(std::int32_t pointId) const
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].pointId == pointId)
                return static_cast<std::int32_t>(i);
        return -1;
    }
};

struct PointTables {
    // Station number of the database header: names the shared memories, filters input datagrams.
    std::int32_t stationNumber = 0;
    PointTable<AiPointRecord, AiPointState> ai;
    PointTable<RtPointRecord, RtPointState> rt;
    PointTable<TcPointRecord, TcPointState> tc;
    PointTable<AoPointRecord, AoPointState> ao;
    PointTable<DiPointRecord, DiPointState> di;
    PointTable<DoPointRecord, DoPointState> dout;
    PointTable<AmPointRecord, AmPointState> am;
    PointTable<DmPointRecord, DmPointState> dm;
    PointTable<TmPointRecord, TmPointState> tm;

    std::int32_t count(PointKind kind) const;
};

} // namespace dcs::controller
