// Reading the process-station list: the reading stops after the list, so damage further on in the
// database does not matter here; a file written while it is read is refused.
#include "controller_tools/zalto/core/station_list.h"

#include "platform/archive/archive.h"
#include "platform/file/file_chunks.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

#include <algorithm>

namespace dcs::zalto {

std::filesystem::path stationListFile(const std::filesystem::path& folder)
{
    return resolvePath(folder, "Project\\Database\\RDB_E.rdb");
}

namespace {

// The header as far as the station count, then the process-station list (ArchiveError when it is
// damaged).
std::vector<std::int32_t> readStations(CArchive& ar)
{
    ar.ReadInt();
    ar.ReadString();
    ar.ReadInt();
    const std::uint32_t strings = ar.ReadCount();
    ar.CheckCount(strings, 1);
    for (std::uint32_t i = 0; i < strings; ++i)
        ar.ReadString();
    const std::int32_t count = ar.ReadInt();
    for (int i = 0; i < 20; ++i)
        ar.ReadInt();
    CNodePropList list;
    list.Serialize(ar);
    std::vector<std::int32_t> stations;
    const std::size_t take = std::min<std::size_t>(list.GetCount(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < take; ++i)
        if (const CNodeProp* station = list.GetAt(i)) // a null reference holds no station
            stations.push_back(station->m_station);
    return stations;
}

StationList failed(StationList::Status status, const std::string& error)
{
    StationList result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

StationList readProcessStations(ByteView data, const std::string& fileName)
{
    StationList result;
    try {
        CArchive ar(data, &pointClassRegistry(), fileName);
        result.stations = readStations(ar);
    } catch (const ArchiveError& e) {
        return failed(StationList::Status::Damaged, e.what());
    }
    result.status = StationList::Status::Read;
    return result;
}

StationList readProcessStations(const std::filesystem::path& file, const ChunkReadHook& chunkRead)
{
    StationList result;
    try {
        loadArchiveFile(
            file, &pointClassRegistry(), [&result](CArchive& ar) { result.stations = readStations(ar); }, chunkRead);
    } catch (const ArchiveError& e) {
        return failed(StationList::Status::Damaged, e.what());
    } catch (const FileChangedError& e) {
        return failed(StationList::Status::Changed, pointDatabaseChangedMessage(file));
    } catch (const FileError& e) {
        return failed(StationList::Status::CannotOpen, e.what());
    }
    result.status = StationList::Status::Read;
    return result;
}

} // namespace dcs::zalto
