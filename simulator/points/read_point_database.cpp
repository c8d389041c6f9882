// Reading the point database into the relation document.
#include "simulator/points/read_point_database.h"
#include "platform/archive/archive_file.h"
#include "platform/file/file_chunks.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace dcs::simulator {

namespace {

// Null elements carry nothing; the walks of the lists need none.
template <class List>
void dropNulls(List& list)
{
    auto& items = list.items();
    // The remaining elements keep their order, which the station numbers and the choice of the
    // first station depend on.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

} // namespace

void BuildStationTables(StationLists& s, Log& log)
{
    std::vector<std::int32_t> process;
    for (const auto& st : s.g_listStation)
        if (st->m_word1 == 2)
            process.push_back(st->m_station);
    // Sorting before the cut decides who is dropped: with 101 process stations numbered 1 to 101,
    // station 101 goes.
    std::sort(process.begin(), process.end());
    if (process.size() > StationLists::kMaxProcessStations) {
        log.message("过程站超过100个，多出的站不参加数据交换！");
        process.resize(StationLists::kMaxProcessStations);
    }
    // Slots past the count hold 0 rather than numbers from an earlier reading.
    s.g_processStations.fill(0);
    std::copy(process.begin(), process.end(), s.g_processStations.begin());
    s.g_nProcessStations = static_cast<std::uint16_t>(process.size());

    // A negative header count is raised to 0 before the cast, which would otherwise turn it into a
    // huge number. The smaller of header count and record count applies: 5 announced with 3
    // records gives 3 numbers, 2 announced with 3 records gives 2.
    const std::size_t numbered =
        std::min(static_cast<std::size_t>(std::max<std::int32_t>(s.g_nStationCount, 0)), s.g_listStation.GetCount());
    s.g_stationNumbers.clear();
    for (std::size_t i = 0; i < numbered; ++i)
        s.g_stationNumbers.push_back(s.g_listStation.GetAt(i)->m_station);
}

namespace {

// What the header said.
struct Header {
    bool marked = false;
    std::string network; // the network text of a marked header
    std::int32_t stationCount = 0;
};

// Reads the header and the twelve lists from `ar` (ArchiveError when it is damaged).
Header readLists(CArchive& ar, DcsPointLists& points, StationLists& stations)
{
    Header header;
    // The first integer is consumed either way. Only -1 means that a network text and one more
    // integer follow; any other value is dropped.
    if (ar.ReadInt() == -1) {
        header.marked = true;
        header.network = ar.ReadString();
        ar.ReadInt();
    }
    const std::uint32_t strings = ar.ReadCount();
    ar.CheckCount(strings, 1);
    // Read only to move past them; the texts are not kept.
    for (std::uint32_t i = 0; i < strings; ++i)
        ar.ReadString();
    header.stationCount = ar.ReadInt();
    ar.ReadInt(); // operator stations
    for (int i = 0; i < 19; ++i)
        ar.ReadInt();
    // The comma fold runs from left to right, so the argument order below is the order in which
    // the lists are read from the file. Swapping two of them would read one list's data as
    // another's.
    const auto readAll = [&ar](auto&... lists) { (lists.Serialize(ar), ...); };
    readAll(stations.g_listStation, stations.g_listOperatorStation, points.m_listCard, points.m_listAI, points.m_listRT,
            points.m_listTC, points.m_listAO, points.m_listDI, points.m_listDO, points.m_listAM, points.m_listDM,
            points.m_listTM);
    return header;
}

// Nothing of a file that could not be read stays; the message says why.
ReadPointDatabaseStatus refuse(ReadPointDatabaseStatus status, const std::string& message, DcsPointLists& points,
                               StationLists& stations, Log& log)
{
    // A failure can come halfway through, with some lists already filled, so everything is emptied
    // again before the status is returned.
    points.RemoveAllPoints();
    stations.clear();
    log.message(message);
    return status;
}

// The lists read: the station tables and the network prefix from them.
ReadPointDatabaseStatus takeLists(const Header& header, DcsPointLists& points, StationLists& stations,
                                  AddressBook& addresses, Log& log)
{
    const auto dropAllNulls = [](auto&... lists) { (dropNulls(lists), ...); };
    // Must come before the counts and the GetAt(0) accesses below, which use the elements without
    // a null test.
    dropAllNulls(stations.g_listStation, stations.g_listOperatorStation, points.m_listCard, points.m_listAI,
                 points.m_listRT, points.m_listTC, points.m_listAO, points.m_listDI, points.m_listDO, points.m_listAM,
                 points.m_listDM, points.m_listTM);

    stations.g_nStationCount = header.stationCount;
    // A mismatch is only logged and the reading still succeeds. The count is taken after the nulls
    // are gone, and the 64-bit comparison keeps a negative header count from passing as a large
    // one.
    if (static_cast<std::int64_t>(stations.g_listStation.GetCount()) != header.stationCount)
        log.message("读取站信息出错！");

    // Without this an unmarked file would keep the network of the database read before it, above
    // all when it has no stations to take one from.
    if (!header.marked)
        addresses.update([](ControllerAddresses& a) { a.databaseNetwork.clear(); });
    // The header's own network text comes first, then the first station's address, then the first
    // operator station's. With none of them no network is set.
    if (header.marked)
        addresses.setNetworkFromBroadcast(header.network);
    else if (!stations.g_listStation.IsEmpty())
        addresses.setNetworkFrom(stations.g_listStation.GetAt(0)->m_address);
    else if (!stations.g_listOperatorStation.IsEmpty())
        addresses.setNetworkFrom(stations.g_listOperatorStation.GetAt(0)->m_address);

    BuildStationTables(stations, log);
    return ReadPointDatabaseStatus::Read;
}

constexpr const char* kCannotOpen = "Couldn't open source file: ";

// What the user reads of a damaged file `file`, naming it; where it ends goes to `account`, when given.
std::string damagedText(const std::filesystem::path& file, const ArchiveError& e, Log* account)
{
    // The user's text does not include the archive error's detail, so it is written separately;
    // the reading from bytes passes null and skips it.
    if (account)
        account->message(std::string("Nexlo: ") + e.what());
    LoadResult damaged;
    damaged.status = LoadResult::Status::Damaged;
    damaged.file = file;
    return pointDatabaseFailureText(damaged);
}

} // namespace

ReadPointDatabaseStatus ReadPointDatabaseBytes(ByteView data, const std::string& fileName, DcsPointLists& points,
                                               StationLists& stations, AddressBook& addresses, Log& log)
{
    points.RemoveAllPoints();
    stations.clear();
    Header header;
    try {
        CArchive ar(data, &nexloPointClassRegistry(), fileName);
        header = readLists(ar, points, stations);
    } catch (const ArchiveError& e) {
        // Only archive errors are turned into a status here; the address book has not been touched
        // yet.
        return refuse(ReadPointDatabaseStatus::Damaged, damagedText(fileName, e, nullptr), points, stations, log);
    }
    return takeLists(header, points, stations, addresses, log);
}

ReadPointDatabaseStatus ReadPointDatabase(const std::filesystem::path& file, DcsPointLists& points,
                                          StationLists& stations, AddressBook& addresses, Log& log,
                                          const ChunkReadHook& chunkRead)
{
    points.RemoveAllPoints();
    stations.clear();
    // Opened only to learn whether it can be, so that the system's reason reaches the message. The
    // descriptor is closed at once and the loading below works from the path.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return refuse(ReadPointDatabaseStatus::CannotOpen, kCannotOpen + std::string(std::strerror(errno)), points,
                      stations, log);
    ::close(fd);
    // Read in chunks into the lists; a file written meanwhile is refused, not taken as a mix.
    Header header;
    try {
        // The header leaves the callback through the captured variable, as the lists do through
        // theirs. It is used only if the load ends without an exception.
        loadArchiveFile(
            file, &nexloPointClassRegistry(), [&](CArchive& ar) { header = readLists(ar, points, stations); },
            chunkRead);
    } catch (const ArchiveError& e) {
        StreamLog account;
        return refuse(ReadPointDatabaseStatus::Damaged, damagedText(file, e, &account), points, stations, log);
    } catch (const FileChangedError& e) {
        // A file that changed during the reading gets its own status, so the caller can tell it
        // from a damaged one.
        return refuse(ReadPointDatabaseStatus::Changed, pointDatabaseChangedMessage(file), points, stations, log);
    } catch (const FileError& e) {
        return refuse(ReadPointDatabaseStatus::CannotOpen, kCannotOpen + std::string(e.what()), points, stations,
                      log);
    }
    // Reached only after a complete reading, so a refused file empties the lists but leaves the
    // address book as it was.
    return takeLists(header, points, stations, addresses, log);
}

} // namespace dcs::simulator
