// The destination, its port rule and the socket.
#include "management/core/destination.h"

#include "platform/net/address_field.h"

#include <cctype>

namespace dcs::management {

// Checks and converts what the user or command line gives as destination, and opens the socket
// that sends there. Bad input and failed calls come back as an empty optional, so callers test the
// result; AddressNumbers alone returns plain bytes.
std::optional<std::uint16_t> ParsePortText(std::string_view text)
{
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Testing after each digit keeps the product far below overflow: "99999999999" is refused
        // at its fifth digit, while leading zeros may run to any length.
        if (value > 65535)
            return std::nullopt;
    }
    if (value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::array<std::uint8_t, 4> AddressNumbers(const std::string& addressText)
{
    std::array<std::uint8_t, 4> numbers{};
    if (addressText.empty())
        return numbers;
    for (int i = 0; i < 4; ++i)
        numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(AddressField(addressText, i));
    return numbers;
}

std::optional<Endpoint> DestinationEndpoint(const Destination& destination)
{
    // An empty text sends to loopback, yet AddressNumbers still gives four zeros for it.
    if (destination.addressText.empty())
        return Endpoint{kLoopback, destination.port};
    const auto address = parseAddress(destination.addressText);
    if (!address)
        return std::nullopt;
    return Endpoint{*address, destination.port};
}

std::optional<UdpSocket> OpenManagementSocket(std::uint16_t port)
{
    try {
        UdpSocket socket = UdpSocket::bind(port, 0, true);
        if (!socket.setBroadcast(true))
            return std::nullopt;
        return socket;
    } catch (const NetError&) {
        // A failed bind arrives as an exception, a refused broadcast as false; both end as
        // nothing.
        return std::nullopt;
    }
}

} // namespace dcs::management
