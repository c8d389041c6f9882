// The operator station's start-up sequence.
#include "station/core/station_startup.h"

#include "platform/file/file.h"
#include "platform/net/address_field.h"
#include "platform/paths/paths.h"
#include "platform/profile/profile_file.h"
#include "platform/text/number_text.h"
#include "platform/text/settings_text.h"
#include "platform/text/text.h"
#include "station/core/block_index.h"

#include <climits>

namespace dcs::station {

namespace {

// Cuts blanks and tabs only, and returns a view into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The lines of a text, each without its line break and cut to its first 80 bytes (in GBK, at a
// whole character).
std::vector<std::string> configurationLines(std::string_view all)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A last line without a line break is still taken, while a text that ends in "\n" gives no
    // extra empty line: "a\nb" and "a\nb\n" both give two lines.
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        // The next start is worked out before end is replaced by the text's size; at the last line
        // both are that size, which ends the loop.
        const std::size_t next = end == std::string_view::npos ? all.size() : end + 1;
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The limit counts GBK bytes, not UTF-8 ones, hence the conversion there and back: 80
        // bytes hold 40 two-byte characters, and a character that would straddle the limit is
        // dropped whole.
        lines.push_back(gbkToUtf8(gbkWholePrefix(utf8ToGbk(line), kConfigurationLineLength)));
        at = next;
    }
    return lines;
}

} // namespace

// Each check runs only when the one before it passed, so a second copy neither asks for the
// launcher nor creates a window, and the views stay unopened on every early return.
InstanceStart StartInstance(InstanceChecks& checks, LiveValueViews& views)
{
    if (checks.ActivateRunningInstance())
        return InstanceStart::AnotherInstance;
    if (!checks.LauncherRunning())
        return InstanceStart::NoLauncher;
    if (!checks.ShowMainWindow())
        return InstanceStart::NoWindow;
    views.Open();
    return InstanceStart::Run;
}

StationConfiguration ParseStationConfiguration(ByteView text, const std::filesystem::path& programFolder)
{
    StationConfiguration c;
    const SettingsText decoded =
        DecodeSettingsText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (decoded.refused())
        c.notes.push_back(SettingsTextRefusal("conf.txt", decoded) + ", and no picture is named");
    const std::vector<std::string> lines = configurationLines(decoded.utf8);
    // A line beyond the end of the file reads as empty, so a short file needs no length checks
    // below.
    const auto line = [&](std::size_t n) { return n < lines.size() ? std::string(trimmed(lines[n])) : std::string(); };
    const std::string mode = line(1);
    // An empty (or missing) line reads 0; any other text that is no number is said.
    if (const NumberRead<long long> m = ReadLeadingInteger(mode, INT_MIN, INT_MAX); m.ok())
        c.displayMode = static_cast<int>(m.value);
    else if (!mode.empty())
        c.notes.push_back("conf.txt line 2: the display mode " + IntegerRefusal(mode, m.fault, INT_MIN, INT_MAX) +
                          "; one picture is shown");
    c.twoPictureMode = c.displayMode == kTwoPictureMode;
    // The folder must be resolved before the pictures, since both picture names are resolved
    // against it.
    c.pictureFolder = resolvePath(programFolder, line(5));
    const std::string start = line(9);
    c.firstPicture = resolvePath(c.pictureFolder, start);
    c.currentPicture = c.firstPicture;
    // The page list keeps the trimmed name as written, not the resolved path; the other entries
    // stay empty.
    c.pageList[0] = start;
    if (const std::string second = line(10); c.twoPictureMode && !second.empty())
        c.secondPicture = resolvePath(c.pictureFolder, second);
    return c;
}

std::string GetCurrentUserName(Log& log)
{
    if (const auto name = users::LoggedOnUserName())
        return *name;
    log.Show(Message{kUserInfoError, "", MessageKind::Warning});
    return kNoUser;
}

std::optional<OperatorTable> ReadOperatorTable(const std::filesystem::path& programFolder, Log& log)
{
    const std::filesystem::path userFile = resolvePath(programFolder, "\\Project\\PassWord.psd");
    OperatorTable t;
    t.users = users::ReadUserTable(userFile, kMaxUsers);
    // Returns before the user name is asked for, so a missing table brings no user message. A
    // damaged table goes on with the users read so far.
    if (t.users.source == users::UserTable::Source::NoTable)
        return std::nullopt;
    if (t.users.passedOver > 0)
        log.message(userFile.string() + ": " + std::to_string(t.users.passedOver) + " users beyond the first " +
                    std::to_string(kMaxUsers) + " are not taken");
    if (t.users.source == users::UserTable::Source::Damaged)
        log.message(t.users.error + " (the users before it are taken)");
    t.currentUser = GetCurrentUserName(log);
    // A name without an entry, "NoUser" included, keeps rights at 0.
    if (const users::UserRecord* u = t.users.Last(t.currentUser))
        t.rights = u->rights()[kOperatorLevelWord];
    return t;
}

bool LoadStationPoints(StationState& s, const std::filesystem::path& programFolder, Log& log, Log& lines)
{
    // The old points go first, so after a failed load the lists are empty and do not show an
    // earlier database. The station tables are changed only once the load has succeeded.
    s.points.Clear();
    const LoadResult loaded = LoadPointDatabase(s.database, programFolder, LoadOptions{.chunkRead = s.databaseChunkRead});
    if (!loaded.ok()) {
        // The reader's own message goes to lines only when it differs from the operator's text, so
        // the same sentence is not reported twice.
        if (loaded.status != LoadResult::Status::NotFound) {
            const std::string text = pointDatabaseFailureText(loaded);
            if (loaded.message != text)
                lines.message(loaded.message);
            log.Show(Message{text, "", MessageKind::Error});
        }
        return false;
    }
    s.points.Load(s.database);
    StationTables& t = s.tables;
    t.baseAddress = s.database.networkAddress;
    // Fields count from 0, so 2 is the third: a third field of 1 gives octet 1 for network A and 2
    // for network B.
    t.networkAOctet = AddressField(t.baseAddress, 2);
    t.networkBOctet = t.networkAOctet + 1;
    t.stationNumbers.clear();
    // The node order is kept because TakeNetworkState pairs the list with the area's blocks by
    // position.
    for (const auto& n : s.database.listNodeProp)
        if (n)
            t.stationNumbers.push_back(n->m_station);
    // AO, DO and TM are left out because they use no alarm members. This must follow points.Load,
    // which resets the live members and would undo the preset.
    for (const PointKind k : {PointKind::AI, PointKind::TC, PointKind::RT, PointKind::DI, PointKind::AM, PointKind::DM})
        for (StationPoint& p : s.points.Of(k)) {
            p.live.alarmAcknowledged = 1;
            p.live.previousStatus = 0;
        }
    return true;
}

std::string ReadHistoryStationAddress(const std::filesystem::path& programFolder, Log& lines)
{
    const profile::ProfileFile file = profile::ProfileFile::Read(resolvePath(programFolder, "\\Project\\HisIP.ini"));
    if (const auto refused = file.Refusal("HisIP.ini"))
        lines.message(*refused);
    // The buffer size of 20 counts the terminator, which leaves 19 characters for the address.
    return file.String(kHistoryAddressSection, kHistoryAddressKey, kDefaultHistoryStationAddress,
                       kHistoryAddressBuffer);
}

// A stop leaves what earlier steps stored in place: without "conf.txt", for instance, the users
// and the operator level are already set while the points are not loaded.
StartupStop InitialUpdate(OperatorStation& station, const std::filesystem::path& programFolder, Log& log, Log& lines)
{
    // The user table and the operator's level: the last entry of the user's name counts.
    std::optional<OperatorTable> table = ReadOperatorTable(programFolder, log);
    if (!table)
        return StartupStop::NoUserTable;
    station.users = std::move(table->users);
    station.currentUser = std::move(table->currentUser);
    station.currentOperatorLevel = table->rights;

    // The picture configuration.
    Bytes configuration;
    // Only FileError means a missing configuration here; any other exception passes to the caller.
    try {
        configuration = readFile(resolvePath(programFolder, "conf.txt"));
    } catch (const FileError&) {
        log.Show(Message{kNoConfiguration, "", MessageKind::Warning});
        return StartupStop::NoConfiguration;
    }
    station.configuration = ParseStationConfiguration(configuration, programFolder);
    for (const std::string& note : station.configuration.notes)
        lines.message(note);

    // The point database, the station list, its link states and the network octets, and the
    // points' members for the first refresh.
    StationState& s = station.state;
    if (!LoadStationPoints(s, programFolder, log, lines))
        return StartupStop::NoPointDatabase;
    StationTables& t = s.tables;
    // linkStates has 101 slots, for stations 0 to 100. A number outside that range stays in the
    // station list but gets no link state.
    for (const std::int32_t n : t.stationNumbers)
        if (n >= 0 && n <= kMaxStation)
            t.linkStates[static_cast<std::size_t>(n)] = kLinkOnline;

    // The preset sets every count back to 0, so it has to run before the block index is loaded, or
    // it would wipe the loaded counts.
    t.PresetBlockTables();
    LoadBlockIndex(t, programFolder, log);

    station.historyStationAddress = ReadHistoryStationAddress(programFolder, lines);
    return StartupStop::None;
}

} // namespace dcs::station
