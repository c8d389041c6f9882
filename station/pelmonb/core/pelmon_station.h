// PelmonB's station data, which its main frame loads once when it is created and its 500 ms scan
// keeps current: the user table and the current operator's rights, the point lists with their
// run-time members, the station tables (status records, the eight faceplate block tables of 1000
// entries, the station list, the network octets), this scan's alarm table, the history station's
// address and the picture name that other programs ask for.
//
// Loading, in the frame's order: the user table "\Project\PassWord.psd" (200 users), the current
// operator, the point database with the station list and octets, the alarm members preset, the
// block tables preset, the faceplate index, "\Project\HisIP.ini". Without the user table nothing is
// loaded; without the point database only the users are: in both cases the scan does not start.
#pragma once

#include "platform/log/log.h"
#include "platform/users/user_table.h"
#include "station/core/station_state.h"
#include "station/pelmonb/core/point_number_index.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dcs::station::pelmonb {

// The entries of each faceplate block value table.
inline constexpr std::size_t kFaceplateTableEntries = 1000;

struct PelmonStation {
    StationState state;
    users::UserTable users;
    std::string currentUser;
    std::int32_t CurrentUserRights = 0;
    std::string historyStationAddress;
    std::string requestedPictureName; // the last "NR77"
    PointNumberIndex index;           // of state.points

    // Indexes the point lists by number (after they were loaded or replaced).
    void IndexPoints() { index.Build(state.points); }
};

enum class PelmonLoad {
    ScanReady,       // everything read: the 500 ms scan starts
    NoUserTable,     // "PassWord.psd" cannot be opened: nothing loaded
    NoPointDatabase, // the point database cannot be read: the users are loaded
};

// The main frame's loading below the program folder: what the operator is told goes to `log`, the
// accounts behind it to `lines` (LoadStationPoints).
PelmonLoad LoadPelmonStation(PelmonStation& station, const std::filesystem::path& programFolder, Log& log, Log& lines);

// The faceplate index into the preset tables: every station of the list but 50, at most 1000
// blocks of a kind (logged once); a station whose file is missing or damaged is logged and passed
// over. 1 when every file was read, -1 otherwise.
int LoadFaceplateIndex(StationTables& tables, const std::filesystem::path& programFolder, Log& log);

} // namespace dcs::station::pelmonb
