// Where Dorvane sends: the destination address as the address dialog writes it ("%d.%d.%d.%d", or
// empty when the dialog was cancelled) and the port, the port field's rule, and the sending socket.
#pragma once

#include "platform/net/net.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::management {

struct Destination {
    std::string addressText;
    std::uint16_t port = 0;
};

// The port field: an unsigned decimal integer, blanks around it allowed, from 1 to 65535 (a larger
// one would be cut to 16 bits and sent elsewhere); nothing for any other text.
std::optional<std::uint16_t> ParsePortText(std::string_view text);

// The four numbers of the address text in text order, each as one byte; zeros for an empty text.
std::array<std::uint8_t, 4> AddressNumbers(const std::string& addressText);

// Where the datagrams go: an empty address text, like an empty host name, means this host
// (127.0.0.1); nothing for a text that names no address.
std::optional<Endpoint> DestinationEndpoint(const Destination& destination);

// The socket: bound to the destination port on every local address, allowed to broadcast, with
// address reuse so that a receiver of that port on this host can live beside it; nothing when it
// cannot be made so.
std::optional<UdpSocket> OpenManagementSocket(std::uint16_t port);

} // namespace dcs::management
