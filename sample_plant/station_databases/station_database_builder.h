// The stand-in for the database program's export of the controller databases: from the project's
// point database, one "PROJECT\DataBase\RDB_<n>.rdb" per process station, holding that station's
// cards and points.
//
// The point records name most of their fields only by number; the controller database gives them
// meanings. The mapping used here (record field -> controller database field):
//   AI, RT, TC  initial value m_real1, range high m_real4, range low m_real3, send dead band
//               m_real2, longest/shortest send interval m_word7/m_word8, cut-off m_real9, the four
//               alarm limits, alarm dead band m_real10, alarm inhibit m_word10, rate limit m_real11;
//               texts tag, description, unit
//   AO          initial value m_real1; texts tag, description, unit
//   DI          initial value m_word4, send interval m_word9, alarm inhibit m_word12, alarm value
//   DO          initial value m_word4
//   AM          initial value m_real2, the four limits, dead band m_real6, inhibit m_word6,
//               rate limit m_real7
//   DM          initial value m_word1, alarm inhibit m_word8, alarm value
//   TM          initial value m_word1
// The fields the controller does not use carry station, card, alarm group and level and the
// remaining words, so that the file keeps what the point list says.
#pragma once

#include "pointdb/point_database.h"
#include "platform/file/file.h"
#include "sample_plant/station_databases/station_database_writer.h"

#include <filesystem>
#include <vector>

namespace dcs::stationdb {

// The contents of one station's controller database.
StationDatabaseContent stationDatabaseFor(const PointDatabase& db, std::int32_t station);

// Writes RDB_<n>.rdb for every process station of the point database below
// programFolder/PROJECT/DataBase (each replaced atomically). Returns the files written; throws
// FileError when one cannot be written.
std::vector<std::filesystem::path> writeStationDatabases(const PointDatabase& db,
                                                         const std::filesystem::path& programFolder);

} // namespace dcs::stationdb
