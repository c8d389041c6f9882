// The accept loop and the connection threads of a bounded port.
#include "platform/net/connection_pool.h"

#include <algorithm>
#include <cerrno>

namespace dcs {

namespace {

constexpr std::chrono::milliseconds kAcceptWait{200};
constexpr std::chrono::milliseconds kShortestAcceptWait{10};

} // namespace

std::optional<std::chrono::milliseconds> AcceptRetry::onFailure(bool socketUsable)
{
    if (!socketUsable)
        return std::nullopt;
    const auto pause = m_next;
    m_next = std::min(m_next * 2, kLongest);
    return pause;
}

ConnectionPool::ConnectionPool(ConnectionHandler& handler, ConnectionLimits limits)
    : m_handler(handler), m_limits(limits)
{
}

ConnectionPool::~ConnectionPool()
{
    stop();
    reap(true);
}

void ConnectionPool::open(TcpListener listener)
{
    m_listener = std::move(listener);
    m_port = m_listener.isOpen() ? m_listener.localPort() : 0;
}

void ConnectionPool::serve()
{
    AcceptRetry retry;
    bool failing = false; // in a series of failed accepts, of which the first was told
    while (!m_stopping && m_listener.isOpen()) {
        reap(false);
        refuseWaiting(false);
        // Back in time for the end of the first newcomer's wait.
        auto wait = kAcceptWait;
        {
            std::lock_guard l(m_mutex);
            if (!m_newcomers.empty())
                wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(m_newcomers.front().until -
                                                                               std::chrono::steady_clock::now()),
                                  kShortestAcceptWait, kAcceptWait);
        }
        const auto started = std::chrono::steady_clock::now();
        std::optional<TcpStream> stream;
        bool failed = false;
        int error = 0;
        try {
            stream = m_listener.accept(wait);
        } catch (const NetError&) {
            failed = true;
        }
        error = errno;
        if (m_stopping)
            break;
        if (!stream) {
            // Back before the wait was over without a connection: the accept itself failed.
            failed = failed || std::chrono::steady_clock::now() - started < wait / 2;
            if (!failed)
                continue;
            const auto pause = retry.onFailure(m_listener.localPort() != 0);
            if (!pause) {
                m_handler.listenerGone();
                break;
            }
            if (!failing)
                m_handler.acceptFailed(error);
            failing = true;
            std::unique_lock l(m_mutex);
            m_wake.wait_for(l, *pause, [this] { return m_stopping.load(); });
            continue;
        }
        retry.onSuccess();
        failing = false;
        ++m_accepted;
        const Endpoint peer = stream->peer();
        if (!m_handler.allowed(peer))
            continue; // closed as it goes out of scope
        admit(std::move(*stream), peer);
    }
    stop();
    reap(true);
    refuseWaiting(true);
}

void ConnectionPool::admit(TcpStream stream, const Endpoint& peer)
{
    std::unique_lock l(m_mutex);
    const std::size_t served = servedLocked();
    if (served < m_limits.places && m_newcomers.empty()) {
        auto c = std::make_unique<Connection>();
        c->peer = peer;
        c->stream = std::move(stream);
        Connection& ref = *c;
        m_connections.push_back(std::move(c));
        ref.thread = std::thread([this, &ref] { runConnection(ref); });
        return;
    }
    // Every place is taken (a newcomer waits only then). A connection whose peer has already
    // closed counts until its thread has seen the end; on a busy host that can take a while after
    // a burst of one-shot connections, so the newcomer waits a little for a place.
    if (m_newcomers.size() < m_limits.waiting) {
        m_newcomers.push_back({peer, std::move(stream), std::chrono::steady_clock::now() + m_limits.placeWait});
        return;
    }
    const Refusal why{Refusal::Reason::Full, served, m_newcomers.size()};
    l.unlock();
    refuse(stream, peer, why);
}

void ConnectionPool::refuseWaiting(bool all)
{
    std::deque<Newcomer> over;
    {
        std::lock_guard l(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        while (!m_newcomers.empty() && (all || m_newcomers.front().until <= now)) {
            over.push_back(std::move(m_newcomers.front()));
            m_newcomers.pop_front();
        }
    }
    for (Newcomer& n : over)
        refuse(n.stream, n.peer,
               {all ? Refusal::Reason::Closing : Refusal::Reason::NoPlaceInTime, m_limits.places, 0});
}

void ConnectionPool::refuse(TcpStream& stream, const Endpoint& peer, const Refusal& why)
{
    m_handler.refused(stream, peer, why);
    stream.close();
}

void ConnectionPool::runConnection(Connection& c)
{
    for (;;) {
        m_handler.serve(c.stream, c.peer);
        // The place goes to the first newcomer; the old connection is closed as it is replaced.
        std::lock_guard l(m_mutex);
        if (m_stopping || m_newcomers.empty()) {
            // The place is free before the peer sees the end, so that a peer that connects again
            // at once is not refused for the connection it has just lost.
            c.done = true;
            break;
        }
        c.peer = m_newcomers.front().peer;
        c.stream = std::move(m_newcomers.front().stream);
        m_newcomers.pop_front();
    }
    c.stream.shutdown();
}

void ConnectionPool::stop()
{
    {
        std::lock_guard l(m_mutex);
        m_stopping = true;
        if (m_listener.isOpen())
            m_listener.shutdown();
        for (auto& c : m_connections)
            c->stream.shutdown();
    }
    m_wake.notify_all();
}

void ConnectionPool::reap(bool all)
{
    std::list<std::unique_ptr<Connection>> ended;
    {
        std::lock_guard l(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (all || (*it)->done) {
                ended.push_back(std::move(*it));
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : ended)
        if (c->thread.joinable())
            c->thread.join();
}

std::size_t ConnectionPool::servedLocked() const
{
    std::size_t n = 0;
    for (const auto& c : m_connections)
        n += c->done ? 0 : 1;
    return n;
}

std::size_t ConnectionPool::openConnections()
{
    std::lock_guard l(m_mutex);
    return servedLocked();
}

std::size_t ConnectionPool::waitingConnections()
{
    std::lock_guard l(m_mutex);
    return m_newcomers.size();
}

} // namespace dcs
