// The start-up of an operator station without its windows: the order of the application's start
// (one running copy, the launcher, the main window, the eighteen live-value areas) and the view's
// first update (the user table, "conf.txt", the point database with the station list, link states
// and network octets, the block index, "HisIP.ini"). Each of the three files the first update
// needs stops it when it cannot be read, and everything after it is skipped; the refresh buffer
// exists whatever was read, so the display refresh always runs.
#pragma once

#include "platform/log/log.h"
#include "platform/users/user_table.h"
#include "station/core/live_value_views.h"
#include "station/core/station_state.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dcs::station {

inline constexpr std::size_t kMaxUsers = 200;
// The rights word that is the operator's level (the sixth).
inline constexpr std::size_t kOperatorLevelWord = 5;
inline constexpr std::size_t kConfigurationLineLength = 80;
inline constexpr int kTwoPictureMode = 2;
inline constexpr std::size_t kPageListEntries = 10;
// "HisIP.ini": section, key, buffer (the address takes at most 19 characters) and the built-in
// address when the file gives none: this computer, so that no event line leaves it unasked.
inline constexpr const char* kHistoryAddressSection = "历史站IP";
inline constexpr const char* kHistoryAddressKey = "HisIP";
inline constexpr std::size_t kHistoryAddressBuffer = 20;
inline constexpr const char* kDefaultHistoryStationAddress = "127.0.0.1";
inline constexpr const char* kNoUser = "NoUser";
inline constexpr const char* kUserInfoError = "用户信息错误!";
inline constexpr const char* kNoConfiguration = "找不到图形配置文件conf.txt";

// What the application's start asks of the window program (which answers through platform/ui).
class InstanceChecks {
public:
    virtual ~InstanceChecks() = default;
    // A running copy was asked to come to the front: this start ends.
    virtual bool ActivateRunningInstance() = 0;
    // The launcher runs; otherwise the program has beeped and shown the launcher message.
    virtual bool LauncherRunning() = 0;
    // Creates and shows the main window (maximised); false ends the start.
    virtual bool ShowMainWindow() = 0;
};

enum class InstanceStart { Run, AnotherInstance, NoLauncher, NoWindow };

// The application's start in its order; the areas are opened last, once the window shows.
InstanceStart StartInstance(InstanceChecks& checks, LiveValueViews& views);

// The station's picture configuration from "conf.txt".
struct StationConfiguration {
    int displayMode = 0;
    bool twoPictureMode = false;
    std::filesystem::path pictureFolder;
    std::filesystem::path firstPicture;
    std::filesystem::path secondPicture;
    std::filesystem::path currentPicture;
    std::array<std::string, kPageListEntries> pageList{}; // PageList; the start picture's name first
    std::vector<std::string> notes;                        // the values refused, one line each
};

// Reads "conf.txt" (lines 1, 5, 9 and 10, numbered from 0, each at most 80 characters; line 10
// only in two-picture mode) below the program folder. The display mode is its digits with an
// optional sign, ended by the end of the line or a blank (an empty line reads 0); a mode that is no
// number ("2a", "nan") or lies beyond int is noted and shows one picture.
StationConfiguration ParseStationConfiguration(ByteView text, const std::filesystem::path& programFolder);

// An operator station's start-up state.
struct OperatorStation {
    StationState state;
    StationConfiguration configuration;
    users::UserTable users;
    std::string currentUser;
    std::int32_t currentOperatorLevel = 0; // CurrentOperatorLevel
    std::string historyStationAddress;      // HistoryStationAddress
};

enum class StartupStop { None, NoUserTable, NoConfiguration, NoPointDatabase };

// The logged-on user's name, or "NoUser" after "用户信息错误!".
std::string GetCurrentUserName(Log& log);

// The steps of the first update that both stations take.
// The user table (at most 200 users; more, or a damaged table, is logged and the users read are
// kept), the logged-on user and the rights word 5 of the last entry of that name (0 when none);
// nothing when "\Project\PassWord.psd" cannot be opened.
struct OperatorTable {
    users::UserTable users;
    std::string currentUser;
    std::int32_t rights = 0;
};
std::optional<OperatorTable> ReadOperatorTable(const std::filesystem::path& programFolder, Log& log);
// The point database into the point lists, the base address with the network octets (A the
// address's third field, B = A + 1), the station list of the node records, and the alarm members
// preset (acknowledged 1, previous status 0); false when it cannot be read. A missing file is
// passed over in silence; one that is there but cannot be read (empty, cut short, damaged, written
// while it was read) is told to the operator on `log` (an error naming the file) and the reader's
// own account goes to `lines`.
bool LoadStationPoints(StationState& state, const std::filesystem::path& programFolder, Log& log, Log& lines);
// "\Project\HisIP.ini", section "历史站IP", key "HisIP", at most 19 characters, or this computer.
// A file in UTF-16 is refused whole, said on `lines`.
std::string ReadHistoryStationAddress(const std::filesystem::path& programFolder, Log& lines);

// The view's first update below the program folder; where it stopped. What the operator is told
// goes to `log`, the accounts behind it to `lines` (LoadStationPoints).
StartupStop InitialUpdate(OperatorStation& station, const std::filesystem::path& programFolder, Log& log, Log& lines);

} // namespace dcs::station
