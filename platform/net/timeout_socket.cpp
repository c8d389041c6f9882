// CTimeoutSocket: connect and send bounded by the caller's time.
#include "platform/net/timeout_socket.h"

#include <sys/socket.h>
#include <sys/time.h>

namespace dcs {

bool CTimeoutSocket::Connect(const std::string& address, std::uint16_t port)
{
    // Drops any earlier connection first, so that after a false return IsConnected() is false too.
    m_stream.reset();
    const auto host = parseAddress(address);
    if (!host)
        return false;
    try {
        m_stream = TcpStream::connect({*host, port}, m_timeout);
    } catch (const NetError&) {
        return false;
    }
    // Bounds each blocking send: 1500 ms becomes 1 s and 500000 us. When it runs out, send fails
    // and sendAll returns false.
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(m_timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((m_timeout.count() % 1000) * 1000);
    ::setsockopt(m_stream->fd(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    return true;
}

bool CTimeoutSocket::Send(ByteView data)
{
    if (!m_stream)
        return false;
    if (m_stream->sendAll(data))
        return true;
    // Part of the data may have gone out, so the stream cannot be carried on from a known place
    // and is given up.
    m_stream.reset();
    return false;
}

bool CTimeoutSocket::StillOpen()
{
    if (!m_stream)
        return false;
    // Looks without waiting. A byte the peer has sent is taken off the stream and dropped, and it
    // counts as open, as silence does.
    const auto state = m_stream->receiveAvailable(1, Millis(0)).state;
    if (state == TcpStream::Received::State::Closed || state == TcpStream::Received::State::Failed) {
        m_stream.reset();
        return false;
    }
    return true;
}

} // namespace dcs
