// Which hosts may talk to the controller's command port. The port lets a peer force outputs,
// change parameters, freeze the unit and delete files, so connections are accepted only from
// loopback, the addresses of Zalto.txt, the engineering and operator stations of the project's
// point database (on network A and on network B) and the addresses of the setting
// DCS_COMMAND_PEERS (dotted IPv4 addresses separated by blanks, commas or semicolons).
#pragma once

#include "platform/log/log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace dcs {
struct PointDatabase;
}

namespace dcs::controller {

struct ControllerSettings;

// A dotted IPv4 address (four numbers 0..255, blanks around allowed), host byte order; no name
// lookup.
std::optional<std::uint32_t> parseDottedAddress(std::string_view text);
std::string dottedAddress(std::uint32_t address);

class PeerFilter {
public:
    // Any 127.x.x.x address when `on`.
    void allowLoopback(bool on) { m_loopback = on; }
    void allow(std::uint32_t address) { m_addresses.insert(address); }
    bool allowed(std::uint32_t address) const
    {
        return (m_loopback && (address >> 24) == 127) || m_addresses.contains(address);
    }
    const std::set<std::uint32_t>& addresses() const { return m_addresses; }

private:
    bool m_loopback = false;
    std::set<std::uint32_t> m_addresses;
};

// Adds every address of a list of dotted addresses; a word that is no address is logged.
void allowAddressList(PeerFilter& filter, std::string_view list, Log& log);

// Adds the engineering and operator stations of a loaded point database: each station's address,
// the same with the third octet one higher (network B), and the station's address number on
// both networks of the database's base address.
void allowOperatorStations(PeerFilter& filter, const dcs::PointDatabase& database);

// The command port's filter for this process: loopback, the lines of Zalto.txt that start-up read
// (settings.addressFileLines), the point database below the program folder, and `extraSetting`
// (the value of DCS_COMMAND_PEERS, or null).
PeerFilter commandPeerFilter(const ControllerSettings& settings, Log& log, std::string_view extraSetting);

} // namespace dcs::controller
