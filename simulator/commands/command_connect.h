// The connection of a command sender to a command port (a controller's 6300 + station, or the
// controller manager's 6351): a number of attempts one after another.
#pragma once

#include "platform/net/net.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dcs::simulator {

struct CommandConnection {
    std::optional<TcpStream> stream;
    int error = 0; // errno of the last failed attempt when there is no stream
};

// Up to `attempts` connects to `port` of the dotted or named `address`.
CommandConnection ConnectCommandPort(const std::string& address, std::uint16_t port, int attempts, Millis timeout);

} // namespace dcs::simulator
