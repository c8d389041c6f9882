// Addresses of the configuration tool: the parts of a dotted address, the address of an
// unconfigured controller (last octet 222 on the project network) and a station's redundant
// partner.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dcs::zentoc {

// Drops `k` times everything up to and including the first dot, then reads the decimal number at
// the start of what remains (0 when there is none): k = 0 reads the first octet.
int getAddressPart(std::string_view address, int k);
// "a.b.c.d".
std::string formatAddress(int a, int b, int c, int d);

// The address of the controller being configured: the first three octets of the project's base
// address ("a.b.c." or "a.b.c.d") followed by 222; nothing when the base holds no three octets.
std::optional<std::string> controllerHost(std::string_view baseAddress);

// 1 (primary) for the station address numbers up to 50, 2 (standby) above.
int stationVariant(int station);

// Where the network map of a station's redundant partner comes from.
struct PartnerMap {
    int partner = 0;        // station + 50 below 50, station - 50 above; 0 for 50 (no partner)
    std::string host;       // empty without a partner
    std::string remotePath; // "/etc/config/netmap" of a standby partner, "/macaddr/netmap" of a primary
    std::string localFile;  // "\DPU\netmap.1" or "\DPU\netmap.2" below the working folder
};
PartnerMap partnerMap(int station, std::string_view baseAddress);

} // namespace dcs::zentoc
