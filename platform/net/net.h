// IPv4 sockets with owned descriptors. Blocking calls take a timeout so that worker threads can
// look at their stop flag; shutdown() wakes a thread blocked in receive or accept.
#pragma once

#include "platform/bytes/bytes.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dcs {

class NetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A listener that could not be made, with the step that failed.
class ListenError : public NetError {
public:
    enum class Step { Socket, Bind, Listen };
    ListenError(Step step, const std::string& what) : NetError(what), m_step(step) {}
    Step step() const { return m_step; }

private:
    Step m_step;
};

using Millis = std::chrono::milliseconds;

// An IPv4 address and port.
struct Endpoint {
    std::uint32_t address = 0; // host byte order
    std::uint16_t port = 0;
    std::string addressText() const;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// Parses a dotted address or resolves a host name; std::nullopt when neither works.
std::optional<std::uint32_t> parseAddress(const std::string& text);

// The IPv4 addresses of this host's interfaces that are up (host byte order), in the order the
// system lists the interfaces, loopback included; std::nullopt when the list cannot be had.
std::optional<std::vector<std::uint32_t>> localIPv4Addresses();

class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket();
    Socket(Socket&& o) noexcept;
    Socket& operator=(Socket&& o) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();
    // Wakes a thread blocked in receive or accept on this socket; the socket stays open.
    void shutdown();
    std::uint16_t localPort() const;

protected:
    // Waits until readable; false on timeout. Throws on error.
    bool waitReadable(Millis timeout) const;
    int m_fd = -1;
};

struct Datagram {
    Bytes data;
    Endpoint sender;
};

class UdpSocket : public Socket {
public:
    // A socket bound to `port` (0: any) on `address` (0: all interfaces). Throws NetError.
    static UdpSocket bind(std::uint16_t port, std::uint32_t address = 0, bool reuseAddress = false);
    // A receiver on `port` of all interfaces that the other programs of this host may bind as well
    // (address reuse): each of them gets its own copy of every datagram sent to a broadcast address,
    // as every station of a plant network does. Throws NetError.
    static UdpSocket bindShared(std::uint16_t port) { return bind(port, 0, true); }
    // An unbound socket for sending only.
    static UdpSocket sender();

    // Allows sending to broadcast addresses; false when the system refuses.
    bool setBroadcast(bool on);
    // Sends one datagram; false when the system refuses it.
    bool sendTo(const Endpoint& to, ByteView data);
    // Receives one datagram of at most `maxSize` bytes; nullopt on timeout or after shutdown().
    std::optional<Datagram> receive(std::size_t maxSize, Millis timeout);

private:
    using Socket::Socket;
};

class TcpStream : public Socket {
public:
    using Socket::Socket;
    // Connects within `timeout`; throws NetError when it cannot.
    static TcpStream connect(const Endpoint& to, Millis timeout);

    // Sends all bytes; false when the connection fails.
    bool sendAll(ByteView data);
    // Receives what is there (at most maxSize bytes); empty on timeout; nullopt when the peer
    // closed or the connection failed.
    std::optional<Bytes> receiveSome(std::size_t maxSize, Millis timeout);
    // What one receive of at most maxSize bytes gave: data, nothing within the timeout, the
    // peer's close (or shutdown()), or a failure of the connection.
    struct Received {
        enum class State { Data, Timeout, Closed, Failed } state = State::Timeout;
        Bytes data;
    };
    Received receiveAvailable(std::size_t maxSize, Millis timeout);
    // Receives exactly n bytes; nullopt on close, failure or timeout (timeout per wait).
    std::optional<Bytes> receiveExact(std::size_t n, Millis timeout);
    Endpoint peer() const;
};

// The backlog of a port whose peers connect once for each message (a command, a request, a reply,
// a download) and close, or connect in bursts (the gateway's point servers): a burst of them must
// wait in the queue of connections not yet accepted, not overflow it, since an overflowing
// connection's message can be lost with no trace on either side, or held back by the system until
// a retransmission seconds later. The system cuts it to its own largest (net.core.somaxconn).
inline constexpr int kOneShotBacklog = std::numeric_limits<int>::max();

class TcpListener : public Socket {
public:
    // Listens on `port` (0: any) of `address` (0: all interfaces) with SO_REUSEADDR; throws
    // ListenError.
    static TcpListener listen(std::uint16_t port, std::uint32_t address = 0, int backlog = kOneShotBacklog);
    // A connection, or nullopt on timeout or after shutdown().
    std::optional<TcpStream> accept(Millis timeout);

private:
    using Socket::Socket;
};

constexpr std::uint32_t kLoopback = 0x7F000001;

} // namespace dcs
