// The loader of the station database ("RDB_<n>.rdb", read from its private copy) into the point
// tables (tables/point_tables.h). Little-endian; a text is an int32 byte count L and L bytes
// (GBK), no terminator.
//
//   header: int32 station number, 4 int32, 2 int32, text, text, int32 card count C,
//           C cards (6 int32 and a text);
//   then nine sections in database order (AI RT TC AO DI DO AM DM TM), each an int32 count n
//   and n entries: the kind's fixed record fields, then its tail of int32 fields and texts as
//   the kind's tail pattern gives ('i' int32, 'T' text); both in tables/point_records.h.
#pragma once

#include "controller/tables/point_tables.h"
#include "platform/bytes/bytes.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace dcs::controller {

// Builds the point tables from the bytes of a station database; `fileName` names it in errors.
// The lines "Total AO is %d" ... "Total TM is %d" go to `trace`. Throws LoadError (exit status 2)
// with the offset of the first field that does not fit.
PointTables readStationDatabase(ByteView data, const std::string& fileName, std::ostream& trace);

// Reads the database copy. Creates the (empty) trace file "ReadIO.DEBUG" in the working folder
// first (it stays empty: a failure leaves as the LoadError, which start-up logs).
PointTables loadStationDatabase(const std::filesystem::path& databaseCopy,
                                const std::filesystem::path& workingFolder, std::ostream& trace);

} // namespace dcs::controller
