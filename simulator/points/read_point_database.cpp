// Reading the point database into the relation document.
#include "simulator/points/read_point_database.h"
#include "platform/file/file.h"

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
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

} // namespace

void BuildStationTables(StationLists& s, Log& log)
{
    std::vector<std::int32_t> process;
    for (const auto& st : s.g_listStation)
        if (st->m_word1 == 2)
            process.push_back(st->m_station);
    std::sort(process.begin(), process.end());
    if (process.size() > StationLists::kMaxProcessStations) {
        log.message("过程站超过100个，多出的站不参加数据交换！");
        process.resize(StationLists::kMaxProcessStations);
    }
    s.g_processStations.fill(0);
    std::copy(process.begin(), process.end(), s.g_processStations.begin());
    s.g_nProcessStations = static_cast<std::uint16_t>(process.size());

    const std::size_t numbered =
        std::min(static_cast<std::size_t>(std::max<std::int32_t>(s.g_nStationCount, 0)), s.g_listStation.GetCount());
    s.g_stationNumbers.clear();
    for (std::size_t i = 0; i < numbered; ++i)
        s.g_stationNumbers.push_back(s.g_listStation.GetAt(i)->m_station);
}

ReadPointDatabaseStatus ReadPointDatabaseBytes(ByteView data, const std::string& fileName, DcsPointLists& points,
                                               StationLists& stations, AddressBook& addresses, Log& log)
{
    points.RemoveAllPoints();
    stations.clear();
    bool header = false;
    std::int32_t stationCount = 0;
    try {
        CArchive ar(data, &nexloPointClassRegistry(), fileName);
        if (ar.ReadInt() == -1) {
            header = true;
            ar.ReadString();
            ar.ReadInt();
        }
        const std::uint32_t strings = ar.ReadCount();
        ar.CheckCount(strings, 1);
        for (std::uint32_t i = 0; i < strings; ++i)
            ar.ReadString();
        stationCount = ar.ReadInt();
        ar.ReadInt(); // operator stations
        for (int i = 0; i < 19; ++i)
            ar.ReadInt();
        stations.g_listStation.Serialize(ar);
        stations.g_listOperatorStation.Serialize(ar);
        points.m_listCard.Serialize(ar);
        points.m_listAI.Serialize(ar);
        points.m_listRT.Serialize(ar);
        points.m_listTC.Serialize(ar);
        points.m_listAO.Serialize(ar);
        points.m_listDI.Serialize(ar);
        points.m_listDO.Serialize(ar);
        points.m_listAM.Serialize(ar);
        points.m_listDM.Serialize(ar);
        points.m_listTM.Serialize(ar);
    } catch (const ArchiveError& e) {
        points.RemoveAllPoints();
        stations.clear();
        log.message(std::string("Couldn't read source file: ") + e.what());
        return ReadPointDatabaseStatus::Damaged;
    }
    dropNulls(stations.g_listStation);
    dropNulls(stations.g_listOperatorStation);
    dropNulls(points.m_listCard);
    dropNulls(points.m_listAI);
    dropNulls(points.m_listRT);
    dropNulls(points.m_listTC);
    dropNulls(points.m_listAO);
    dropNulls(points.m_listDI);
    dropNulls(points.m_listDO);
    dropNulls(points.m_listAM);
    dropNulls(points.m_listDM);
    dropNulls(points.m_listTM);

    stations.g_nStationCount = stationCount;
    if (static_cast<std::int64_t>(stations.g_listStation.GetCount()) != stationCount)
        log.message("读取站信息出错！");

    if (header)
        addresses.setNetworkFrom(addresses.snapshot()->broadcastAddress);
    else if (!stations.g_listStation.IsEmpty())
        addresses.setNetworkFrom(stations.g_listStation.GetAt(0)->m_address);
    else if (!stations.g_listOperatorStation.IsEmpty())
        addresses.setNetworkFrom(stations.g_listOperatorStation.GetAt(0)->m_address);

    BuildStationTables(stations, log);
    return ReadPointDatabaseStatus::Read;
}

ReadPointDatabaseStatus ReadPointDatabase(const std::filesystem::path& file, DcsPointLists& points,
                                          StationLists& stations, AddressBook& addresses, Log& log)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const std::string why = std::strerror(errno);
        points.RemoveAllPoints();
        stations.clear();
        log.message("Couldn't open source file: " + why);
        return ReadPointDatabaseStatus::CannotOpen;
    }
    ::close(fd);
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError& e) {
        points.RemoveAllPoints();
        stations.clear();
        log.message(std::string("Couldn't open source file: ") + e.what());
        return ReadPointDatabaseStatus::CannotOpen;
    }
    return ReadPointDatabaseBytes(data, file.string(), points, stations, addresses, log);
}

} // namespace dcs::simulator
