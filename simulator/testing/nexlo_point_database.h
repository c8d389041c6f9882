// Point database files in the form Nexlo reads, for tests: the header written here by hand (with
// or without the -1 marker), the twelve lists taken from the point database writer.
#pragma once

#include "pointdb/point_database.h"

#include <cstdint>

namespace dcs::simulator::testing {

// `header`: the -1 marker, a string and an int32 first; else a lead word of 5 and nothing more.
// `stationCount`: the station count of the header (the records of the first list need not match).
// `db` has no header strings and an ASCII network address.
Bytes nexloPointDatabaseBytes(const PointDatabase& db, bool header, std::int32_t stationCount);

// A small project: process stations 3 and 1 (kind 2) and 60 (kind 1), one operator station, and
// points AI 10 "FW_FLOW", 11 "T1"; RT 20 "RT20"; TC 30 "TC30"; DI 40 "PUMP_RUN"; AO 50 "VALVE";
// DO 60 "PUMP_CMD"; AM 70.
PointDatabase smallProject();

} // namespace dcs::simulator::testing
