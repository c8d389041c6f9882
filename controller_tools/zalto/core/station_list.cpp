// Reading the process-station list: the reading stops after the list, so damage further on in the
// database does not matter here.
#include "controller_tools/zalto/core/station_list.h"

#include "platform/archive/archive.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

#include <algorithm>

namespace dcs::zalto {

std::filesystem::path stationListFile(const std::filesystem::path& folder)
{
    return resolvePath(folder, "Project\\Database\\RDB_E.rdb");
}

StationList readProcessStations(ByteView data, const std::string& fileName)
{
    StationList result;
    try {
        CArchive ar(data, &pointClassRegistry(), fileName);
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
        const std::size_t take = std::min<std::size_t>(list.GetCount(), static_cast<std::size_t>(std::max(count, 0)));
        for (std::size_t i = 0; i < take; ++i)
            if (const CNodeProp* station = list.GetAt(i)) // a null reference holds no station
                result.stations.push_back(station->m_station);
        result.status = StationList::Status::Read;
    } catch (const ArchiveError& e) {
        result.stations.clear();
        result.status = StationList::Status::Damaged;
        result.error = e.what();
    }
    return result;
}

StationList readProcessStations(const std::filesystem::path& file)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError& e) {
        StationList result;
        result.error = e.what();
        return result;
    }
    return readProcessStations(data, file.string());
}

} // namespace dcs::zalto
