// The connection of a command sender to a command port.
#include "simulator/commands/command_connect.h"

#include <cerrno>

namespace dcs::simulator {

CommandConnection ConnectCommandPort(const std::string& address, std::uint16_t port, int attempts, Millis timeout)
{
    CommandConnection c;
    c.error = EHOSTUNREACH;
    const auto host = parseAddress(address);
    for (int attempt = 0; attempt < attempts && host && !c.stream; ++attempt) {
        try {
            c.stream = TcpStream::connect({*host, port}, timeout);
        } catch (const NetError&) {
            c.error = errno;
        }
    }
    return c;
}

} // namespace dcs::simulator
