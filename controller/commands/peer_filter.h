// Which hosts may talk to the controller's command port. The port lets a peer force outputs,
// change parameters, freeze the unit and delete files, so connections are accepted only from
// loopback, the addresses of Zalto.txt, the engineering and operator stations of the project's
// point database (on network A and on network B) and the addresses of the setting
// DCS_COMMAND_PEERS (dotted IPv4 addresses separated by blanks, commas or semicolons).
// The filter itself and the address sources shared with other services are in platform/peers.
#pragma once

#include "platform/log/log.h"
#include "platform/peers/peer_filter.h"

#include <string_view>

namespace dcs {
struct PointDatabase;
}

namespace dcs::controller {

struct ControllerSettings;

using dcs::allowAddressList;
using dcs::dottedAddress;
using dcs::parseDottedAddress;
using dcs::PeerFilter;

// Adds the engineering and operator stations of a loaded point database: each station's address,
// the same with the third octet one higher (network B), and the station's address number on
// both networks of the database's base address.
void allowOperatorStations(PeerFilter& filter, const dcs::PointDatabase& database);

// The command port's filter for this process: loopback, the lines of Zalto.txt that start-up read
// (settings.addressFileLines), the point database below the program folder, and `extraSetting`
// (the value of DCS_COMMAND_PEERS, or null).
PeerFilter commandPeerFilter(const ControllerSettings& settings, Log& log, std::string_view extraSetting);

} // namespace dcs::controller
