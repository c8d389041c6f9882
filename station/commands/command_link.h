// The connections of the command road: one short TCP connection per attempt to a controller's
// command port (or the history station), behind an interface so that tests can watch attempts.
#pragma once

#include "platform/bytes/bytes.h"
#include "station/commands/command_clock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dcs::station::commands {

// The connect and send time of CTimeoutSocket at an operator station.
inline constexpr Millis kSocketTimeout{1000};

class CommandConnection {
public:
    virtual ~CommandConnection() = default;
    virtual bool Send(ByteView bytes) = 0;
    // Whether the peer has kept the connection (a held press's release goes on it only then).
    virtual bool StillOpen() { return true; }
};

class CommandLink {
public:
    virtual ~CommandLink() = default;
    // A connection, or null when the connect failed.
    virtual std::unique_ptr<CommandConnection> Connect(const std::string& address, std::uint16_t port) = 0;
};

// The real link: a CTimeoutSocket per connection.
class TcpCommandLink final : public CommandLink {
public:
    explicit TcpCommandLink(Millis timeout = kSocketTimeout) : m_timeout(timeout) {}
    std::unique_ptr<CommandConnection> Connect(const std::string& address, std::uint16_t port) override;

private:
    Millis m_timeout;
};

} // namespace dcs::station::commands
