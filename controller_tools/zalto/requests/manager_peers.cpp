// Collecting the manager's allowed peers.
#include "controller_tools/zalto/requests/manager_peers.h"

#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

#include <string>
#include <vector>

namespace dcs::zalto {

// Builds the peer filter by adding one source of addresses after another. Loopback and this host's
// addresses go in first; then a failing address file or database costs only its own entries, and
// the remaining sources are still added.
PeerFilter managerPeerFilter(const std::filesystem::path& programFolder, const std::filesystem::path& databaseFile,
                             std::string_view extraSetting, Log& log, const ChunkReadHook& chunkRead)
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
    const LoadResult loaded = loadPointDatabaseFile(database, databaseFile, LoadOptions{.chunkRead = chunkRead});
    if (loaded.ok()) {
        std::vector<std::string> stations;
        // Empty list entries are skipped before their address is read.
        for (const auto& station : database.listOSNodeProp)
            if (station)
                stations.push_back(station->m_address);
        // The stations go in together with the database's network address, and only after a load
        // that succeeded as a whole.
        allowStationAddresses(filter, database.networkAddress, stations);
    } else {
        // Said here once: the refusals of those stations' requests later name no reason.
        log.message("Zalto: no operator stations are allowed peers: " + loaded.message);
    }
    // An empty setting adds nothing and logs nothing.
    if (!extraSetting.empty())
        allowAddressList(filter, extraSetting, log);
    return filter;
}

} // namespace dcs::zalto
