#include "controller/commands/peer_filter.h"

#include "platform/log/log.h"
#include "controller/load/settings_reader.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "pointdb/point_database.h"

#include <string>
#include <vector>

namespace dcs::controller {

void allowOperatorStations(PeerFilter& filter, const dcs::PointDatabase& database)
{
    std::vector<std::string> addresses;
    for (const auto& station : database.listOSNodeProp)
        if (station)
            addresses.push_back(station->m_address);
    allowStationAddresses(filter, database.networkAddress, addresses);
}

PeerFilter commandPeerFilter(const ControllerSettings& settings, Log& log, std::string_view extraSetting)
{
    PeerFilter filter;
    filter.allowLoopback(true);
    try {
        const Bytes text = readFile(settings.programFolder / "Zalto.txt");
        for (const std::string& line :
             readAddressLines(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())))
            if (const auto a = parseDottedAddress(line))
                filter.allow(*a);
    } catch (const std::exception&) {
        // Start-up has read the file already; without it only the other sources count.
    }
    dcs::PointDatabase database;
    const auto result = dcs::loadPointDatabaseFile(database, dcs::pointDatabasePath(settings.programFolder));
    if (result.ok())
        allowOperatorStations(filter, database);
    else
        log.message("command port: no operator stations from " + result.file.string() + ": " + result.message);
    if (!extraSetting.empty())
        allowAddressList(filter, extraSetting, log);
    return filter;
}

} // namespace dcs::controller
