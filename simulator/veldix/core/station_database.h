// The station database of the link, "RDB_E.rdb" beside the program (the point database's layout):
// its twelve point lists, and the station tables derived from it: `StationNumbers` (every
// process-station record's number in list order) and `SortedStations` (the numbers of the type-2
// stations in ascending order; a station's place in it is its station position).
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"
#include "simulator/addresses/address_book.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dcs::veldix {

inline constexpr const char* kStationDatabaseFile = "RDB_E.rdb";
inline constexpr std::int32_t kProcessStationType = 2;

struct StationDatabase {
    std::int32_t marker = 0;       // -1: the file names the networks' base address
    std::int32_t stationCount = 0; // the header's number of process stations

    CNodePropList nodes;
    COSNodePropList osNodes;
    CCardPropList cards;
    CDataAIList ai;
    CDataRTList rt;
    CDataTCList tc;
    CDataAOList ao;
    CDataDIList di;
    CDataDOList dOut;
    CDataAMList am;
    CDataDMList dm;
    CDataTMList tm;

    std::vector<std::int32_t> StationNumbers;
    std::vector<std::int32_t> SortedStations;

    void clear();
    // The position of a station in SortedStations (binary search), or -1.
    std::int32_t stationPosition(std::int32_t station) const;
};

// The file's place in a program folder (its name matched without regard to case).
std::filesystem::path stationDatabasePath(const std::filesystem::path& programFolder);

// Reads the file into `db` (emptied first) through the point database's loader, a chunk at a time
// (`chunkRead` is called after each). A missing file gives false; one that cannot be opened shows
// "Couldn't open source file: " and the system's text, a damaged one or one written while it was
// read the text of pointDatabaseFailureText, naming it (where a damaged one ends goes to standard
// error); all leave everything empty. A header count that differs from the station records read
// shows "读取站信息出错！" and goes on. SortedStations holds the type-2 stations inserted (not the
// header's count of entries), StationNumbers at most the header's count. NetA (the third number of
// the broadcast address) and NetB (NetA + 1) are set when the marker is -1, else both are 0.
bool ReadStationDatabase(const std::filesystem::path& file, StationDatabase& db, simulator::AddressBook& addresses,
                         Log& log, const ChunkReadHook& chunkRead = {});
bool readStationDatabaseBytes(ByteView data, const std::string& fileName, StationDatabase& db,
                              simulator::AddressBook& addresses, Log& log);

} // namespace dcs::veldix
