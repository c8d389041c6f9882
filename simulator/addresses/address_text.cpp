// Dotted IPv4 address texts.
#include "simulator/addresses/address_text.h"

namespace dcs::simulator {

// Converts IPv4 addresses between dotted text, four octets and a host-order number. The octet and
// number forms both end in the four-number FormatIpAddress, while addressOctets goes the other
// way, one AddressField call per position.
std::string FormatIpAddress(const std::array<std::uint8_t, 4>& octets)
{
    return FormatIpAddress(octets[0], octets[1], octets[2], octets[3]);
}

std::array<std::uint8_t, 4> addressOctets(std::string_view text)
{
    std::array<std::uint8_t, 4> o{};
    for (int i = 0; i < 4; ++i)
        o[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(AddressField(text, i));
    return o;
}

std::string networkPrefixOf(std::string_view text)
{
    // The search runs from the right, so only the last number is cut off.
    const auto dot = text.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(text.substr(0, dot + 1));
}

std::string dottedAddress(std::uint32_t address)
{
    // The top byte is the first number: 0x7F0000FF gives 127, 0, 0 and 255.
    return FormatIpAddress(static_cast<int>(address >> 24), static_cast<int>((address >> 16) & 0xFF),
                           static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF));
}

} // namespace dcs::simulator
