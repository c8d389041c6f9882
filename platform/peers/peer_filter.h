// Which hosts may talk to a service port: loopback, listed addresses, this host's own addresses and
// the stations of a project. Services that let a peer change the plant or its files (a controller's
// command port, the controller manager's request port) check every connection against one.
#pragma once

#include "platform/log/log.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dcs {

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

// Adds every address of a list of dotted addresses separated by blanks, commas or semicolons; a
// word that is no address is logged.
void allowAddressList(PeerFilter& filter, std::string_view list, Log& log);

// Adds every line of a text that is a dotted address (lines ended by CR LF, LF or CR); other lines,
// such as the labels of an address file, are passed over.
void allowAddressLines(PeerFilter& filter, std::string_view text);

// Adds the stations of a project: each address, the same with the third octet one higher
// (network B), and the address's last octet on both networks of the project's base address
// (a dotted address whose first three octets count). Texts that are no address are passed over.
void allowStationAddresses(PeerFilter& filter, std::string_view baseAddress,
                           const std::vector<std::string>& stationAddresses);

// Adds the IPv4 addresses of this host's network interfaces.
void allowLocalAddresses(PeerFilter& filter);

} // namespace dcs
