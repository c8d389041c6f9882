// The command port's accept loop and connection threads.
#include "controller/commands/command_channel.h"

#include "controller/commands/frame_assembler.h"
#include "platform/log/log.h"
#include "protocol/command_frame.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace dcs::controller {

namespace {

constexpr std::chrono::milliseconds kAcceptWait{200};
constexpr std::chrono::milliseconds kStreamWait{500};
// How long a connection beyond the limit waits for a place before it is refused.
constexpr std::chrono::milliseconds kPlaceWait{2000};
constexpr std::size_t kReceiveChunk = 1000;

std::string describe(const Endpoint& e) { return e.addressText() + ":" + std::to_string(e.port); }

// A whole frame (as the assembler cuts it) whose code passes while the controller is frozen.
bool passesWhileFrozenFrame(ByteView frame)
{
    const auto header = protocol::decodeFrameHeader(frame);
    if (!header)
        return false;
    const auto code = protocol::commandCodeOf(header->code);
    return code && passesWhileFrozen(*code);
}

} // namespace

std::optional<std::chrono::milliseconds> AcceptRetry::onFailure(bool socketUsable)
{
    if (!socketUsable)
        return std::nullopt;
    const auto pause = m_next;
    m_next = std::min(m_next * 2, kLongest);
    return pause;
}

CommandChannel::CommandChannel(CommandQueue& queue, const ControllerFlags& flags, PeerFilter peers, Log& log,
                               std::size_t maxConnections, std::chrono::milliseconds idleTimeout)
    : m_queue(queue), m_flags(flags), m_peers(std::move(peers)), m_log(log), m_maxConnections(maxConnections),
      m_idleTimeout(idleTimeout)
{
}

CommandChannel::~CommandChannel()
{
    stop();
    reap(true);
}

bool CommandChannel::open(std::uint16_t port)
{
    try {
        m_listener = TcpListener::listen(port, 0, 5);
        m_port = m_listener.localPort();
        return true;
    } catch (const NetError& e) {
        m_log.message(std::string("command port not open: ") + e.what());
        return false;
    }
}

void CommandChannel::serve()
{
    AcceptRetry retry;
    while (!m_stopping && m_listener.isOpen()) {
        reap(false);
        const auto started = std::chrono::steady_clock::now();
        std::optional<TcpStream> stream;
        bool failed = false;
        try {
            stream = m_listener.accept(kAcceptWait);
        } catch (const NetError&) {
            failed = true;
        }
        if (m_stopping)
            break;
        if (!stream) {
            // Back before the wait was over without a connection: the accept itself failed.
            failed = failed || std::chrono::steady_clock::now() - started < kAcceptWait / 2;
            if (!failed)
                continue;
            const auto pause = retry.onFailure(m_listener.localPort() != 0);
            if (!pause) {
                m_log.message("command port: the listening socket is gone; no more connections");
                break;
            }
            std::unique_lock l(m_mutex);
            m_wake.wait_for(l, *pause, [this] { return m_stopping.load(); });
            continue;
        }
        retry.onSuccess();
        const Endpoint peer = stream->peer();
        if (!m_peers.allowed(peer.address)) {
            if (m_refusedPeers.insert(peer.address).second)
                m_log.message("command connection from " + describe(peer) +
                              " refused: not an allowed peer (its further attempts are refused silently)");
            continue; // closed as it goes out of scope
        }
        std::unique_lock l(m_mutex);
        const auto open = [this] {
            std::size_t n = 0;
            for (const auto& c : m_connections)
                n += c->done ? 0 : 1;
            return n;
        };
        // A connection whose peer has already closed counts until its thread has seen the end; on
        // a busy host that can take a while after a burst of commands (one connection each), so
        // the newcomer waits a little for a place instead of losing its frames to connections
        // that are already over.
        m_wake.wait_for(l, kPlaceWait, [&] { return m_stopping || open() < m_maxConnections; });
        if (m_stopping)
            break;
        if (const std::size_t n = open(); n >= m_maxConnections) {
            m_log.message("command connection from " + describe(peer) + " refused: " + std::to_string(n) +
                          " connections open");
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->id = m_nextId++;
        c->peer = describe(peer);
        c->stream = std::move(*stream);
        Connection& ref = *c;
        m_connections.push_back(std::move(c));
        ref.thread = std::thread([this, &ref] { serveConnection(ref); });
    }
    stop();
    reap(true);
}

void CommandChannel::serveConnection(Connection& c)
{
    FrameAssembler frames;
    auto lastReceived = std::chrono::steady_clock::now();
    while (!m_stopping) {
        auto chunk = c.stream.receiveSome(kReceiveChunk, std::min(kStreamWait, m_idleTimeout));
        if (!chunk)
            break; // closed by the client, or failed
        const auto now = std::chrono::steady_clock::now();
        if (!chunk->empty()) {
            lastReceived = now;
        } else if (now - lastReceived >= m_idleTimeout) {
            std::ostringstream idle;
            idle << std::chrono::duration<double>(m_idleTimeout).count();
            m_log.message("command connection from " + c.peer + " closed: nothing received for " + idle.str() + " s");
            break;
        }
        bool keep = true;
        for (Bytes& frame : frames.add(*chunk)) {
            if (m_flags.run.load() == 0 && !passesWhileFrozenFrame(frame))
                continue; // frozen: only run control, state files and monitoring are kept
            if (!m_queue.append({std::move(frame), c.id})) {
                m_log.message("command connection from " + c.peer + " closed: the command queue is full");
                keep = false;
                break;
            }
        }
        if (frames.failed()) {
            m_log.message("command connection from " + c.peer + " closed: " + frames.error());
            keep = false;
        }
        if (!keep)
            break;
    }
    if (frames.buffered() > 0 && !frames.failed())
        m_log.message("command connection from " + c.peer + " ended inside a frame; " +
                      std::to_string(frames.buffered()) + " bytes dropped");
    // The place is free before the peer sees the end, so that a peer that connects again at once
    // is not refused for the connection it has just lost; a newcomer waiting for a place is woken.
    {
        std::lock_guard l(m_mutex);
        c.done = true;
    }
    m_wake.notify_all();
    c.stream.shutdown();
}

void CommandChannel::stop()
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

void CommandChannel::reap(bool all)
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

std::size_t CommandChannel::openConnections()
{
    std::lock_guard l(m_mutex);
    std::size_t n = 0;
    for (const auto& c : m_connections)
        n += c->done ? 0 : 1;
    return n;
}

} // namespace dcs::controller
