// Address arithmetic of the configuration tool.
#include "controller_tools/zentoc/core/controller_address.h"

#include <cctype>

namespace dcs::zentoc {

// Splits dotted addresses into numbers and derives from them the hosts and paths a configuration
// run uses. The base text is checked once by controllerHost, while partnerMap builds on the same
// base without checking it again, so callers should have a valid host first. The station number 50
// is the dividing line for both the variant and the partner.
int getAddressPart(std::string_view address, int k)
{
    for (int i = 0; i < k; ++i) {
        const std::size_t dot = address.find('.');
        address = dot == std::string_view::npos ? std::string_view() : address.substr(dot + 1);
    }
    // The leading decimal number, read the way the C library reads one.
    std::size_t at = 0;
    while (at < address.size() && std::isspace(static_cast<unsigned char>(address[at])))
        ++at;
    bool negative = false;
    if (at < address.size() && (address[at] == '-' || address[at] == '+'))
        negative = address[at++] == '-';
    long value = 0;
    // The limit stops the loop at nine digits at most, so the value stays below 1000000000 and
    // fits an int.
    while (at < address.size() && std::isdigit(static_cast<unsigned char>(address[at])) && value < 100000000)
        value = value * 10 + (address[at++] - '0');
    return static_cast<int>(negative ? -value : value);
}

std::string formatAddress(int a, int b, int c, int d)
{
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

std::optional<std::string> controllerHost(std::string_view base)
{
    // Three fields of digits, each 0..255, separated by dots.
    std::size_t at = 0;
    while (at < base.size() && base[at] == ' ')
        ++at;
    for (int field = 0; field < 3; ++field) {
        std::size_t digits = 0;
        int value = 0;
        // Up to four digits are taken so that a field such as "1234" is seen as too long and
        // refused below.
        while (at < base.size() && std::isdigit(static_cast<unsigned char>(base[at])) && digits < 4) {
            value = value * 10 + (base[at++] - '0');
            ++digits;
        }
        // The dot is required after the third field as well: "172.20.212" is refused,
        // "172.20.212." is accepted.
        if (digits == 0 || digits > 3 || value > 255 || at >= base.size() || base[at] != '.')
            return std::nullopt;
        ++at;
    }
    return formatAddress(getAddressPart(base, 0), getAddressPart(base, 1), getAddressPart(base, 2), 222);
}

int stationVariant(int station) { return station <= 50 ? 1 : 2; }

PartnerMap partnerMap(int station, std::string_view base)
{
    PartnerMap p;
    if (station == 50)
        return p;
    const bool belowFifty = station < 50;
    p.partner = belowFifty ? station + 50 : station - 50;
    p.remotePath = belowFifty ? "/etc/config/netmap" : "/macaddr/netmap";
    p.localFile = belowFifty ? "\\DPU\\netmap.1" : "\\DPU\\netmap.2";
    p.host = formatAddress(getAddressPart(base, 0), getAddressPart(base, 1), getAddressPart(base, 2), p.partner);
    return p;
}

} // namespace dcs::zentoc
