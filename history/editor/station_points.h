// What the history configuration editor reads of the station database: a point found by name in
// the kind order AI, RT, TC, AO, DI, DO, AM, DM (time points are never recorded), and the points of
// one kind on one station for the browse dialog.
//
// Two stored words have their meaning here: the channel number of AI, RT, TC, AO, DI and DO
// points is their `m_word1`; a DI point is an SOE point when its `m_word4` is nonzero.
#pragma once

#include "history/defs/point_kinds.h"
#include "pointdb/point_database.h"

#include <string>
#include <string_view>
#include <vector>

namespace dcs::history {

struct StationPointLookup {
    std::int32_t kind = -1; // point kind code 0..7, -1 when no such point
    std::string desc;
    std::int32_t station = 0;
    std::int32_t card = 0;    // 0 for AM and DM points
    std::int32_t channel = 0; // 0 for AM and DM points
    std::int32_t number = 0;  // the point number

    bool found() const { return kind >= 0; }
};

// The first point named `name` (exact comparison) in the order AI, RT, TC, AO, DI, DO, AM, DM.
StationPointLookup LookupStationPoint(const PointDatabase& db, std::string_view name);

bool IsSoePoint(const CDataDI& point);

struct StationPointEntry {
    std::string name;
    std::string desc;
    std::int32_t number = 0;
};

// The points of the kind on the station in file order; with `soeOnly` only the SOE points (DI).
std::vector<StationPointEntry> StationPoints(const PointDatabase& db, std::int32_t station, HistoryPointKind kind,
                                             bool soeOnly = false);

} // namespace dcs::history
