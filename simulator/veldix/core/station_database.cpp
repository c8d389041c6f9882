// Reading the station database.
#include "simulator/veldix/core/station_database.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "simulator/addresses/address_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace dcs::veldix {

namespace {

// Turns a loaded point database into the link's StationDatabase. The file reader and the byte
// reader both empty the target, run the point database's loader and hand its result to takeLoaded.
// That step moves the lists over, drops null entries, builds the station tables and sets the
// network numbers in the address book. Emptying must come first, because the station tables are
// appended to and a failed load returns without touching the target or the address book.
template <class List>
void dropNulls(List& list)
{
    auto& items = list.items();
    // The remaining entries keep their order, which StationNumbers follows, and the later loops
    // can dereference each entry without a null check.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

// The lists have different types, so `f` has to be a generic callable. A list missing here would
// be skipped both by clear() and by the null removal.
template <class F>
void forEachList(StationDatabase& db, F&& f)
{
    f(db.nodes);
    f(db.osNodes);
    f(db.cards);
    f(db.ai);
    f(db.rt);
    f(db.tc);
    f(db.ao);
    f(db.di);
    f(db.dOut);
    f(db.am);
    f(db.dm);
    f(db.tm);
}

} // namespace

void StationDatabase::clear()
{
    marker = 0;
    stationCount = 0;
    forEachList(*this, [](auto& list) { list.RemoveAll(); });
    StationNumbers.clear();
    SortedStations.clear();
}

std::int32_t StationDatabase::stationPosition(std::int32_t station) const
{
    // With stations {1, 3, 5}, 3 gives position 1, while 4 lands on 5 and 7 on the end, so both
    // give -1. The end must be tested before the element is read.
    const auto it = std::lower_bound(SortedStations.begin(), SortedStations.end(), station);
    if (it == SortedStations.end() || *it != station)
        return -1;
    return static_cast<std::int32_t>(it - SortedStations.begin());
}

std::filesystem::path stationDatabasePath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, kStationDatabaseFile);
}

namespace {

// The lists of a load into `db` with the tables derived from them; a load that failed shows what is
// wrong with the file, naming it (its reader's own account goes to `account`, when given), and
// leaves `db` empty.
bool takeLoaded(PointDatabase& read, const LoadResult& loaded, StationDatabase& db,
                simulator::AddressBook& addresses, Log& log, Log* account)
{
    if (!loaded.ok()) {
        const std::string text = pointDatabaseFailureText(loaded);
        if (account && loaded.message != text)
            account->message("VELDIX_COM_W8DCS: " + loaded.message);
        log.message(text);
        return false;
    }
    db.marker = read.leadWord;
    db.stationCount = read.recordCounts[0];
    db.nodes = std::move(read.listNodeProp);
    db.osNodes = std::move(read.listOSNodeProp);
    db.cards = std::move(read.listCardProp);
    db.ai = std::move(read.listDataAI);
    db.rt = std::move(read.listDataRT);
    db.tc = std::move(read.listDataTC);
    db.ao = std::move(read.listDataAO);
    db.di = std::move(read.listDataDI);
    db.dOut = std::move(read.listDataDO);
    db.am = std::move(read.listDataAM);
    db.dm = std::move(read.listDataDM);
    db.tm = std::move(read.listDataTM);
    // Done before the count is compared, so a null station record counts as missing: a header
    // count of 4 with one null among four records shows the message.
    forEachList(db, [](auto& list) { dropNulls(list); });

    // Compared as signed 64-bit numbers, so a negative header count is unequal instead of turning
    // into a huge unsigned one.
    if (static_cast<std::int64_t>(db.nodes.GetCount()) != db.stationCount)
        log.message("读取站信息出错！");
    for (const auto& node : db.nodes) {
        if (node->m_word1 != kProcessStationType)
            continue;
        // Each number goes in behind its equals, so the table stays ascending at every step: 3, 1,
        // 5 grows as {3}, {1, 3}, {1, 3, 5}. A repeated number is kept twice and moves the
        // positions of the stations after it.
        db.SortedStations.insert(std::upper_bound(db.SortedStations.begin(), db.SortedStations.end(), node->m_station),
                                 node->m_station);
    }
    // Bounds the header's count on both sides: -1 gives 0, and 10 with four records gives 4, so
    // GetAt stays inside the list.
    const std::size_t numbered =
        std::min(static_cast<std::size_t>(std::max<std::int32_t>(db.stationCount, 0)), db.nodes.GetCount());
    for (std::size_t i = 0; i < numbered; ++i)
        db.StationNumbers.push_back(db.nodes.GetAt(i)->m_station);

    if (db.marker == -1) {
        addresses.setNetworkFromBroadcast(read.networkAddress);
    } else {
        // The address book outlives a load, so the networks of an earlier database have to be
        // cleared here.
        addresses.update([](simulator::ControllerAddresses& a) {
            a.databaseNetwork.clear();
            a.networkA = 0;
            a.networkB = 0;
        });
    }
    return true;
}

} // namespace

bool readStationDatabaseBytes(ByteView data, const std::string& fileName, StationDatabase& db,
                              simulator::AddressBook& addresses, Log& log)
{
    db.clear();
    // The header as the gateways read it too: the address text only after the marker -1.
    PointDatabase read;
    const LoadResult loaded = loadPointDatabaseFromBytes(read, data, fileName, LoadOptions{.markerHeader = true});
    return takeLoaded(read, loaded, db, addresses, log, nullptr);
}

bool ReadStationDatabase(const std::filesystem::path& file, StationDatabase& db, simulator::AddressBook& addresses,
                         Log& log, const ChunkReadHook& chunkRead)
{
    db.clear();
    // With the error code the check does not throw; a path that cannot be examined is treated like
    // a missing file, without a message.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return false;
    // Opened only to get the system's reason for a refusal; the loader below is given the path,
    // not this descriptor.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log.message(std::string("Couldn't open source file: ") + std::strerror(errno));
        return false;
    }
    ::close(fd);
    // Through the point database's loader: read a chunk at a time, and refused when it is written
    // meanwhile.
    PointDatabase read;
    const LoadResult loaded =
        loadPointDatabaseFile(read, file, LoadOptions{.markerHeader = true, .chunkRead = chunkRead});
    StreamLog account;
    return takeLoaded(read, loaded, db, addresses, log, &account);
}

} // namespace dcs::veldix
