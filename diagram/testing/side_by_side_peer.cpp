// A command port stand-in that serves its connections side by side.
#include "diagram/testing/side_by_side_peer.h"

#include "platform/bytes/bytes.h"

#include <stdexcept>

namespace dcs::diagram::test {

namespace {

// The length a frame's first four bytes give (little-endian), or 0 when fewer are there.
std::size_t FrameLengthAt(const Bytes& bytes)
{
    // Zero stands for a length not yet known, and the reading loop in Serve treats it like any
    // length under 4: it stops and waits for more bytes.
    if (bytes.size() < 4)
        return 0;
    // Each byte is widened before its shift, so a high fourth byte cannot reach the sign bit of an
    // int. The bytes 1B 00 00 00 give 27.
    return static_cast<std::size_t>(bytes[0]) | static_cast<std::size_t>(bytes[1]) << 8 |
           static_cast<std::size_t>(bytes[2]) << 16 | static_cast<std::size_t>(bytes[3]) << 24;
}

std::uint32_t PeerAddress(const std::string& text)
{
    const auto ip = parseAddress(text);
    if (!ip)
        throw std::invalid_argument("not an address: " + text);
    return *ip;
}

} // namespace

// m_accept is declared last, so its thread starts only once the listener, mutex and queue exist. A
// bad address throws before that, with no thread to join.
SideBySidePeer::SideBySidePeer(const std::string& address, std::uint16_t port, std::chrono::milliseconds holdBack)
    : m_listener(TcpListener::listen(port, PeerAddress(address))), m_holdBack(holdBack),
      m_accept([this] { AcceptLoop(); })
{
}

SideBySidePeer::~SideBySidePeer()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a thread between testing its wait condition and going to
        // sleep cannot miss the wake-up.
        m_stop = true;
    }
    m_changed.notify_all();
    // The accept thread joins the serving threads before it ends, so this one join covers them
    // too, while the members they use still exist.
    m_accept.join();
}

void SideBySidePeer::AcceptLoop()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                break;
        }
        // The short timeout bounds how long a stop goes unnoticed when nobody connects.
        std::optional<TcpStream> c = m_listener.accept(std::chrono::milliseconds(50));
        if (!c)
            continue;
        std::lock_guard lock(m_mutex);
        const int id = m_connections++;
        m_servers.emplace_back([this, s = std::move(*c), id]() mutable { Serve(std::move(s), id); });
    }
    // The mutex is free by now, which the serving threads need in order to see m_stop and finish.
    for (std::thread& t : m_servers)
        t.join();
}

void SideBySidePeer::Serve(TcpStream stream, int id)
{
    if (id == 0) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, m_holdBack, [this] {
            if (m_stop)
                return true;
            for (const Taken& t : m_taken)
                if (t.connection != 0)
                    return true;
            return false;
        });
    }
    Bytes pending;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        TcpStream::Received r = stream.receiveAvailable(4096, std::chrono::milliseconds(50));
        if (r.state == TcpStream::Received::State::Timeout)
            continue;
        if (r.state != TcpStream::Received::State::Data)
            break;
        pending.insert(pending.end(), r.data.begin(), r.data.end());
        std::vector<Taken> whole;
        // The length counts its own four bytes. With 30 bytes pending and frames of 12, two are
        // taken and 6 bytes wait for the next read. A length below 4 must end the loop, since
        // erasing 0 bytes would repeat it forever.
        for (std::size_t length = FrameLengthAt(pending); length >= 4 && pending.size() >= length;
             length = FrameLengthAt(pending)) {
            whole.push_back({id, Bytes(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length))});
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
        }
        if (whole.empty())
            continue;
        {
            std::lock_guard lock(m_mutex);
            m_taken.insert(m_taken.end(), whole.begin(), whole.end());
        }
        m_changed.notify_all();
    }
    // What is left is not a whole frame: taken as it is, so that a test sees it.
    if (!pending.empty()) {
        {
            std::lock_guard lock(m_mutex);
            m_taken.push_back({id, std::move(pending)});
        }
        m_changed.notify_all();
    }
}

std::vector<SideBySidePeer::Taken> SideBySidePeer::Frames(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return m_taken.size() >= count; });
    // A copy made under the lock; the queue is not emptied. After Frames(2), waiting for one more
    // frame takes Frames(3), and a timeout returns whatever is there.
    return m_taken;
}

int SideBySidePeer::Connections()
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

} // namespace dcs::diagram::test
