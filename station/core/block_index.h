// The faceplate block index: which operator block each record of the eight block areas belongs to.
// For every station of the station list but 50, in list order, the blocks of type codes 93, 61,
// 55, 56, 57, 59, 99 and 100 of its faceplate file "\Project\Fbd\graph_<N>.fbd" (in file order)
// are appended to the block value table of their kind (Device, Step, PID, ANMS, DGMS, DSETPOINT,
// PIDEX, ANMSEX) as (station, block number). A station whose file is missing or damaged is passed
// over (its file named in the log) and the index goes on with the next; a kind stops at the
// station's number of slots (15000, or fewer for PelmonB; logged once).
#pragma once

#include "platform/log/log.h"
#include "station/core/station_tables.h"

#include <filesystem>

namespace dcs::station {

// The station whose faceplate file is never read.
inline constexpr std::int32_t kNoFaceplateStation = 50;

// The block kind (0..7) of a type code, or -1 when it has no table.
int BlockKindOfTypeCode(int typeCode);

// Builds the index into the tables' station and block number fields and counts (the tables are
// preset by the caller), at most `slots` (and kBlockTableSlots) blocks of a kind. Returns 1 when
// every file was read, -1 when one was passed over.
int LoadBlockIndex(StationTables& tables, const std::filesystem::path& programFolder, Log& log,
                   std::size_t slots = kBlockTableSlots);

} // namespace dcs::station
