// Collecting the manager's allowed peers.
#include "controller_tools/zalto/requests/manager_peers.h"

#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

#include <string>
#include <vector>

namespace dcs::zalto {

PeerFilter managerPeerFilter(const std::filesystem::path& programFolder, const std::filesystem::path& databaseFile,
                             std::string_view extraSetting, Log& log)
{
    PeerFilter filter;
    filter.allowLoopback(true);
    allowLocalAddresses(filter);
    try {
        const Bytes text = readFile(resolvePath(programFolder, "Zalto.txt"));
        allowAddressLines(filter, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const FileError&) {
        // Without the address file the other sources count.
    }
    PointDatabase database;
    if (loadPointDatabaseFile(database, databaseFile).ok()) {
        std::vector<std::string> stations;
        for (const auto& station : database.listOSNodeProp)
            if (station)
                stations.push_back(station->m_address);
        allowStationAddresses(filter, database.networkAddress, stations);
    }
    if (!extraSetting.empty())
        allowAddressList(filter, extraSetting, log);
    return filter;
}

} // namespace dcs::zalto
