/*
 * Collects the hosts the command port accepts into one filter, from sources that each only add
 * addresses. A source that cannot be read or parsed adds nothing, and the filter is still built
 * from the others.
 */
#include "controller/commands/peer_filter.h"

#include "platform/log/log.h"
#include "controller/tables/settings.h"
#include "pointdb/point_database.h"

#include <string>
#include <vector>

namespace dcs::controller {

void allowOperatorStations(PeerFilter& filter, const dcs::PointDatabase& database)
{
    std::vector<std::string> addresses;
    // The list may hold empty entries, so each pointer is tested before its address is read.
    for (const auto& station : database.listOSNodeProp)
        if (station)
            addresses.push_back(station->m_address);
    allowStationAddresses(filter, database.networkAddress, addresses);
}

PeerFilter commandPeerFilter(const ControllerSettings& settings, Log& log, std::string_view extraSetting)
{
    PeerFilter filter;
    filter.allowLoopback(true);
    // A line that does not parse as a dotted address is passed over without a log line.
    for (const std::string& line : settings.addressFileLines)
        if (const auto a = parseDottedAddress(line))
            filter.allow(*a);
    dcs::PointDatabase database;
    const auto result = dcs::loadPointDatabaseFile(database, dcs::pointDatabasePath(settings.programFolder));
    if (result.ok())
        allowOperatorStations(filter, database);
    else
        log.message("command port: no operator stations allowed: " + result.message); // the message names the file
    if (!extraSetting.empty())
        allowAddressList(filter, extraSetting, log);
    return filter;
}

} // namespace dcs::controller
