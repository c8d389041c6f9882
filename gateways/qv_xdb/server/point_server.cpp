// The TCP point servers.
#include "gateways/qv_xdb/server/point_server.h"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>

namespace dcs::qvxdb {

namespace {

// How often blocked threads look at the stop flag (a stop also wakes them at once).
constexpr Millis kPoll{250};

// Runs listening slots with a chain of threads: a worker accepts a client, has admit register it,
// spawns its successor and then serves the connection until it ends. StartServer must succeed for
// a slot before ServeClients can start its first worker. m_mutex guards the worker list, each
// worker's connection pointer and the refusal flags. Stop sets the stop flag under that lock,
// wakes blocked workers by shutting their sockets down, and joins them before it releases the
// listeners.
std::string withText(const char* format, const std::string& text)
{
    std::string out = format;
    const std::size_t at = out.find("%s");
    // Only the first %s is replaced; a format without one comes back unchanged.
    if (at != std::string::npos)
        out.replace(at, 2, text);
    return out;
}

// Four decimal numbers separated by dots.
std::optional<std::uint32_t> dottedAddress(const std::string& text)
{
    in_addr a{};
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1)
        return std::nullopt;
    return ntohl(a.s_addr);
}

} // namespace

PointServer::PointServer(const PointService& service, Log& boxes, Log& lines, ConnectionLimits limits)
    : m_service(service), m_boxes(boxes), m_lines(lines), m_limits(limits)
{
}

PointServer::~PointServer() { Stop(); }

bool PointServer::StartServer(std::size_t slot, const ServerSlot& config)
{
    if (slot >= kServerSlots)
        return false;
    const std::optional<std::uint32_t> address = dottedAddress(config.address);
    // A host name fails the parse as well, and a bad port is reported with the bind message, which
    // shows only the address.
    if (!address || config.port < 1 || config.port > 65535) {
        m_boxes.message(withText(kBindFailedText, config.address));
        return false;
    }
    try {
        m_listeners[slot] = TcpListener::listen(static_cast<std::uint16_t>(config.port), *address, kOneShotBacklog);
    } catch (const ListenError& e) {
        switch (e.step()) {
        case ListenError::Step::Socket:
            m_boxes.message(kNoSocketText);
            break;
        case ListenError::Step::Bind:
            m_boxes.message(withText(kBindFailedText, config.address));
            break;
        case ListenError::Step::Listen:
            m_boxes.message(withText(kListenFailedText, config.address));
            break;
        }
        return false;
    }
    return true;
}

std::uint16_t PointServer::port(std::size_t slot) const
{
    return slot < kServerSlots && m_listeners[slot] ? m_listeners[slot]->localPort() : 0;
}

std::size_t PointServer::threads() const
{
    std::lock_guard lock(m_mutex);
    return m_workers.size();
}

void PointServer::ServeClients(std::size_t slot)
{
    if (slot < kServerSlots && m_listeners[slot])
        spawn(slot);
}

void PointServer::spawn(std::size_t slot)
{
    // Stop sets m_stopping under this same lock, so once it is set no worker can be added behind
    // Stop's back.
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return;
    // Threads that ended are joined here, so that a long-running server keeps no dead threads.
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done) {
            // Joining under the lock cannot deadlock: done is set after the worker's last use of
            // m_mutex. A worker calling spawn has not set its own done, so it never joins itself.
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    // List nodes keep their address while others are erased or spliced, so the thread may hold a
    // reference to its worker.
    Worker& w = m_workers.emplace_back();
    w.slot = slot;
    w.thread = std::thread([this, slot, &w] {
        acceptAndServe(slot, w);
        w.done = true;
    });
}

void PointServer::acceptAndServe(std::size_t slot, Worker& self)
{
    // The reference stays valid for the thread's whole life, as Stop resets the listeners only
    // after the joins.
    TcpListener& listener = *m_listeners[slot];
    std::optional<TcpStream> connection;
    std::string client;
    while (!connection) {
        while (!m_stopping && !connection) {
            try {
                // A wait that brings no client leaves the optional empty, and the loop looks at
                // the stop flag again.
                connection = listener.accept(kPoll);
            } catch (const NetError& e) {
                // Stop shuts the listener down to wake this call, so a failure while stopping is
                // expected and not logged.
                if (!m_stopping)
                    m_lines.message(std::string(kAcceptFailedText) + ": " + e.what());
                return;
            }
        }
        if (!connection)
            return;
        client = connection->peer().addressText() + ":" + std::to_string(connection->peer().port);
        if (!admit(slot, self, *connection, client))
            connection.reset(); // closed; this thread takes the next client
    }
    // The next client is accepted by a new thread while this one serves.
    spawn(slot);
    serve(*connection, client);
    // The place is free before the client sees the end, so that it may connect again at once.
    std::lock_guard lock(m_mutex);
    // Stop reaches the stream through this pointer under the lock, so it is cleared before the
    // local stream is destroyed.
    self.connection = nullptr;
}

bool PointServer::admit(std::size_t slot, Worker& self, TcpStream& connection, const std::string& client)
{
    std::size_t open = 0;
    {
        std::lock_guard lock(m_mutex);
        // A connection registered after Stop's shutdown pass would not be woken, so none is taken
        // once the flag is set.
        if (m_stopping)
            return false;
        for (const Worker& w : m_workers)
            open += w.slot == slot && w.connection ? 1 : 0;
        // The caller's own pointer is still null and not counted: with perSlot 3 and three clients
        // served, open is 3 and the fourth is refused.
        if (open < m_limits.perSlot) {
            m_refusing[slot] = false;
            self.connection = &connection;
            return true;
        }
        if (m_refusing[slot])
            return false;
        m_refusing[slot] = true;
    }
    m_lines.message("connection from " + client + " refused: " + std::to_string(open) +
                    " connections open (further refusals are not logged until the server takes a client again)");
    return false;
}

void PointServer::serve(TcpStream& connection, const std::string& client)
{
    Bytes reply;
    reply.reserve(4);
    // Bytes that make no whole request (one dripped now and then) do not keep the connection.
    auto lastRequest = std::chrono::steady_clock::now();
    while (!m_stopping) {
        // An idle limit below kPoll shortens the wait, so that it is noticed in time.
        TcpStream::Received r = connection.receiveAvailable(kMaxRequest, std::min(kPoll, m_limits.idle));
        using State = TcpStream::Received::State;
        if (r.state == State::Closed)
            return;
        if (r.state == State::Failed) {
            m_lines.message(std::string(kReceiveFailedText) + " (" + client + ")");
            return;
        }
        // Other data is still passed to the service below but does not renew the deadline.
        if (r.state == State::Data && IsCommandRequest(r.data))
            lastRequest = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - lastRequest >= m_limits.idle) {
            std::ostringstream idle;
            idle << std::chrono::duration<double>(m_limits.idle).count();
            m_lines.message("connection from " + client + " closed: no whole request within " + idle.str() + " s");
            return;
        }
        if (r.state == State::Timeout)
            continue;
        const int length = m_service.HandleRequest(r.data, reply);
        if (length == kCloseConnection)
            return;
        // A length of 0 means no reply, and the connection stays open.
        if (length > 0 && !connection.sendAll(ByteView(reply.data(), static_cast<std::size_t>(length)))) {
            if (!m_stopping)
                m_lines.message(std::string(kSendFailedText) + " (" + client + ")");
            return;
        }
    }
}

// Can be called again, as the destructor does. m_stopping is never cleared, so ServeClients starts
// nothing afterwards.
void PointServer::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (auto& listener : m_listeners)
            if (listener)
                listener->shutdown();
        for (Worker& w : m_workers)
            if (w.connection)
                w.connection->shutdown();
    }
    for (;;) {
        std::list<Worker> ending;
        {
            std::lock_guard lock(m_mutex);
            // The workers are moved out so that the joins run without the lock, which ending
            // threads still need. The next round finds the list empty and leaves the loop.
            ending.splice(ending.end(), m_workers);
        }
        if (ending.empty())
            break;
        for (Worker& w : ending)
            if (w.thread.joinable())
                w.thread.join();
    }
    for (auto& listener : m_listeners)
        listener.reset();
}

} // namespace dcs::qvxdb
