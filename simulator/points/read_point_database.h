// Reading the project's point database into the relation document's lists as Nexlo reads it:
// the first int32 marks a header (a string and an int32 follow only when it is -1); then a
// string array, the station count, the operator-station count, 19 further int32 and the twelve
// lists. Also the station lists and the network prefix.
#pragma once

#include "platform/archive/archive_file.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/points/point_lists.h"

#include <filesystem>
#include <string>

namespace dcs::simulator {

enum class ReadPointDatabaseStatus {
    Read,
    CannotOpen,
    Damaged,
    Changed, // written while it was read
};

// Reads the file into the lists (emptied first), a chunk at a time (`chunkRead` is called after
// each). A file that cannot be opened shows "Couldn't open source file: " and the system's text, a
// damaged one or one written while it was read the text of pointDatabaseFailureText, naming it
// (where a damaged one ends goes to standard error); all leave the lists empty. A station
// count that differs from the station records read shows "读取站信息出错！" and keeps what was
// read. The network prefix comes from the broadcast address when the file has a header, else from
// the first station's address (or the first operator station's when there is no station).
ReadPointDatabaseStatus ReadPointDatabase(const std::filesystem::path& file, DcsPointLists& points,
                                          StationLists& stations, AddressBook& addresses, Log& log,
                                          const ChunkReadHook& chunkRead = {});

// The same from bytes in memory; `fileName` names them in messages.
ReadPointDatabaseStatus ReadPointDatabaseBytes(ByteView data, const std::string& fileName, DcsPointLists& points,
                                               StationLists& stations, AddressBook& addresses, Log& log);

// Builds g_processStations and g_stationNumbers from the station records and the count
// (shows a message when there are more than 100 process stations; the first 100 are kept).
void BuildStationTables(StationLists& stations, Log& log);

} // namespace dcs::simulator
