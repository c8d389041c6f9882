// CTimeoutSocket: a blocking TCP stream socket whose connect and send give up after a time the
// caller gives (an operator station uses one second), so that a dead peer never freezes a window.
// One object serves one connection: connect, send, close.
#pragma once

#include "platform/net/net.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dcs {

class CTimeoutSocket {
public:
    explicit CTimeoutSocket(Millis timeout) : m_timeout(timeout) {}

    // Connects to the dotted (or named) address; false when it cannot within the time.
    bool Connect(const std::string& address, std::uint16_t port);
    // Sends all bytes; false when the connection fails or the peer takes nothing within the time.
    bool Send(ByteView data);
    void Close() { m_stream.reset(); }
    bool IsConnected() const { return m_stream.has_value(); }
    // Whether the connection still stands: the peer has neither closed nor reset it (a peer that
    // never answers on it, as a controller's command port, shows its end only so).
    bool StillOpen();

private:
    Millis m_timeout;
    std::optional<TcpStream> m_stream;
};

} // namespace dcs
