/*
 * Wraps the system's IPv4 socket calls in objects that own one descriptor and close it when
 * destroyed. Addresses stay in host byte order inside the program and are swapped only at the
 * system calls. Receives and accepts first go through waitReadable, where poll bounds the wait.
 * Failures while a socket is being set up are thrown with the text of errno, while failures in
 * traffic come back as false or an empty result. A failed poll throws as well, except within
 * receiveAvailable, which turns it into a state.
 */
#include "platform/net/net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace dcs {

namespace {

sockaddr_in toSockaddr(const Endpoint& e)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    a.sin_addr.s_addr = htonl(e.address);
    return a;
}

Endpoint fromSockaddr(const sockaddr_in& a)
{
    return Endpoint{ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

[[noreturn]] void fail(const std::string& what)
{
    // errno must still be that of the failed call. The text is made before the throw unwinds the
    // caller, so the close() of a half-made socket cannot change the reason reported.
    throw NetError(what + ": " + std::strerror(errno));
}

// Fits a time into poll's int: a negative one becomes -1, which poll takes as no limit, and a
// longer one than int holds is cut, so 5000000000 ms waits 2147483647 ms (about 24 days) instead
// of wrapping.
int timeoutMs(Millis t)
{
    auto c = t.count();
    return c < 0 ? -1 : c > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(c);
}

} // namespace

std::optional<std::vector<std::uint32_t>> localIPv4Addresses()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<std::uint32_t> out;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before the
        // family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        out.push_back(ntohl(a->sin_addr.s_addr));
    }
    ::freeifaddrs(list);
    return out;
}

std::string Endpoint::addressText() const
{
    in_addr a{htonl(address)};
    char buf[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, buf, sizeof buf);
    return buf;
}

std::optional<std::uint32_t> parseAddress(const std::string& text)
{
    in_addr a{};
    if (::inet_pton(AF_INET, text.c_str(), &a) == 1)
        return ntohl(a.s_addr);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* res = nullptr;
    if (text.empty() || ::getaddrinfo(text.c_str(), nullptr, &hints, &res) != 0 || !res)
        return std::nullopt;
    // Copied out before the list that holds it is freed.
    std::uint32_t addr = ntohl(reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(res);
    return addr;
}

Socket::~Socket() { close(); }

// The source is left with -1, so its destructor does not close the descriptor that now belongs to
// this object.
Socket::Socket(Socket&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}

Socket& Socket::operator=(Socket&& o) noexcept
{
    if (this != &o) {
        // The descriptor held so far is closed first, or it would leak. The self test above keeps
        // a self-move from closing the very socket it is to keep.
        close();
        m_fd = std::exchange(o.m_fd, -1);
    }
    return *this;
}

void Socket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second close() do nothing. Otherwise the destructor could close a number the system
    // has since given to another file.
    m_fd = -1;
}

void Socket::shutdown()
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

std::uint16_t Socket::localPort() const
{
    // Asks the system, so that a socket bound to port 0 learns the port it was really given. A
    // failure gives 0.
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 0;
    return ntohs(a.sin_port);
}

bool Socket::waitReadable(Millis timeout) const
{
    pollfd p{m_fd, POLLIN, 0};
    for (;;) {
        // A wait broken by a signal starts again with the whole timeout. After shutdown() poll
        // reports the socket readable, which is how a blocked thread gets out of here.
        int r = ::poll(&p, 1, timeoutMs(timeout));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            fail("poll");
        return r > 0;
    }
}

UdpSocket UdpSocket::bind(std::uint16_t port, std::uint32_t address, bool reuseAddress)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fail("cannot create a UDP socket");
    // The object owns the descriptor from here on, so a throw below closes it.
    UdpSocket s(fd);
    int one = 1;
    if (reuseAddress)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = toSockaddr({address, port});
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        fail("cannot bind UDP port " + std::to_string(port));
    return s;
}

UdpSocket UdpSocket::sender()
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fail("cannot create a UDP socket");
    return UdpSocket(fd);
}

bool UdpSocket::setBroadcast(bool on)
{
    int v = on ? 1 : 0;
    return ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) == 0;
}

bool UdpSocket::sendTo(const Endpoint& to, ByteView data)
{
    sockaddr_in a = toSockaddr(to);
    ssize_t n = ::sendto(m_fd, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // A datagram goes out whole or not at all, so any other count than its full size is a failure.
    return n == static_cast<ssize_t>(data.size());
}

std::optional<Datagram> UdpSocket::receive(std::size_t maxSize, Millis timeout)
{
    if (!waitReadable(timeout))
        return std::nullopt;
    Datagram d;
    // The buffer has its full size before the call and is cut to the bytes received afterwards. A
    // datagram longer than maxSize loses its tail.
    d.data.resize(maxSize);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ssize_t n;
    do {
        n = ::recvfrom(m_fd, d.data.data(), maxSize, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), &len);
    } while (n < 0 && errno == EINTR);
    // A genuine datagram of no bytes still fills in the sender's address, so len stays above 0 and
    // an empty Datagram is returned for it.
    if (n < 0 || (n == 0 && len == 0)) // error, or woken by shutdown()
        return std::nullopt;
    d.data.resize(static_cast<std::size_t>(n));
    d.sender = fromSockaddr(a);
    return d;
}

TcpStream TcpStream::connect(const Endpoint& to, Millis timeout)
{
    // Non-blocking only while connecting, so that poll can bound the wait. Blocking mode is set
    // again before the stream is handed out, because sendAll takes a full send buffer (EAGAIN) for
    // a failure.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        fail("cannot create a TCP socket");
    TcpStream s(fd);
    sockaddr_in a = toSockaddr(to);
    const std::string where = to.addressText() + ":" + std::to_string(to.port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (errno != EINPROGRESS)
            fail("cannot connect to " + where);
        pollfd p{fd, POLLOUT, 0};
        int r;
        do {
            r = ::poll(&p, 1, timeoutMs(timeout));
        } while (r < 0 && errno == EINTR);
        if (r == 0) {
            // poll sets no errno when its time runs out, so the reason is put there for fail() to
            // read.
            errno = ETIMEDOUT;
            fail("cannot connect to " + where);
        }
        // A writable socket only says that the attempt has ended. SO_ERROR tells how: 0 when
        // connected, else the error, which is copied to errno for the message.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (r < 0 || err != 0) {
            if (err)
                errno = err;
            fail("cannot connect to " + where);
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Small messages leave at once instead of waiting to be joined with later ones.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return s;
}

bool TcpStream::sendAll(ByteView data)
{
    std::size_t off = 0;
    while (off < data.size()) {
        // One send may take only part of the data, so the loop goes on from off. MSG_NOSIGNAL
        // makes a closed peer an error here rather than a SIGPIPE that would end the process. On
        // false, a first part may already have been sent.
        ssize_t n = ::send(m_fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        off += static_cast<std::size_t>(n);
    }
    return true;
}

TcpStream::Received TcpStream::receiveAvailable(std::size_t maxSize, Millis timeout)
{
    using State = Received::State;
    try {
        if (!waitReadable(timeout))
            return {};
    } catch (const NetError&) {
        return {State::Failed, {}};
    }
    Bytes b(maxSize);
    ssize_t n;
    do {
        n = ::recv(m_fd, b.data(), maxSize, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    // Readiness can prove empty by the time of the read. This counts as a timeout, the state of a
    // default Received, not as a failure.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return {};
    if (n == 0)
        return {State::Closed, {}};
    if (n < 0)
        return {State::Failed, {}};
    b.resize(static_cast<std::size_t>(n));
    return {State::Data, std::move(b)};
}

std::optional<Bytes> TcpStream::receiveSome(std::size_t maxSize, Millis timeout)
{
    // Timeout and Data both return bytes, none in the first case, so a caller tells a quiet peer
    // from a lost one by the optional alone.
    Received r = receiveAvailable(maxSize, timeout);
    if (r.state == Received::State::Closed || r.state == Received::State::Failed)
        return std::nullopt;
    return std::move(r.data);
}

std::optional<Bytes> TcpStream::receiveExact(std::size_t n, Millis timeout)
{
    Bytes out;
    out.reserve(n);
    while (out.size() < n) {
        // The timeout starts anew for each part, so a slow peer can stretch the whole call beyond
        // it. Bytes already taken are dropped when a later wait fails.
        if (!waitReadable(timeout))
            return std::nullopt;
        auto part = receiveSome(n - out.size(), Millis(0));
        if (!part)
            return std::nullopt;
        out.insert(out.end(), part->begin(), part->end());
    }
    return out;
}

Endpoint TcpStream::peer() const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return {};
    return fromSockaddr(a);
}

TcpListener TcpListener::listen(std::uint16_t port, std::uint32_t address, int backlog)
{
    // Reads errno at once, before the unwinding closes the socket, and records which step failed.
    auto failAt = [](ListenError::Step step, const std::string& what) {
        throw ListenError(step, what + ": " + std::strerror(errno));
    };
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        failAt(ListenError::Step::Socket, "cannot create a TCP socket");
    TcpListener s(fd);
    // Lets a restarted program bind its port while old connections of it still linger in the
    // system. A port with a live listener is refused all the same.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = toSockaddr({address, port});
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        failAt(ListenError::Step::Bind, "cannot bind TCP port " + std::to_string(port));
    if (::listen(fd, backlog) != 0)
        failAt(ListenError::Step::Listen, "cannot listen on TCP port " + std::to_string(port));
    return s;
}

std::optional<TcpStream> TcpListener::accept(Millis timeout)
{
    if (!waitReadable(timeout))
        return std::nullopt;
    int fd;
    do {
        fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    // After shutdown() the wait ends at once and accept4 fails, so the caller gets the same
    // nullopt as on a timeout.
    if (fd < 0)
        return std::nullopt;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return TcpStream(fd);
}

} // namespace dcs
