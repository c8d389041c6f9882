// The real link of the command road over CTimeoutSocket.
#include "station/commands/command_link.h"

#include "platform/net/timeout_socket.h"

namespace dcs::station::commands {

namespace {

class TimeoutConnection final : public CommandConnection {
public:
    explicit TimeoutConnection(Millis timeout) : m_socket(timeout) {}
    // Not part of CommandConnection, so it must be called while the concrete type is still known,
    // before Connect hands the object out.
    bool Open(const std::string& address, std::uint16_t port) { return m_socket.Connect(address, port); }
    bool Send(ByteView bytes) override { return m_socket.Send(bytes); }
    // Replaces the base's constant true; when this is false, SendRelease drops the connection
    // instead of sending the release on it.
    bool StillOpen() override { return m_socket.StillOpen(); }

private:
    CTimeoutSocket m_socket;
};

} // namespace

std::unique_ptr<CommandConnection> TcpCommandLink::Connect(const std::string& address, std::uint16_t port)
{
    auto c = std::make_unique<TimeoutConnection>(m_timeout);
    // On failure the connection is destroyed on return, together with the socket it owns.
    if (!c->Open(address, port))
        return nullptr;
    return c;
}

} // namespace dcs::station::commands
