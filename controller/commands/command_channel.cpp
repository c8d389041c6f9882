// The command port's accept loop and connection threads.
#include "controller/commands/command_channel.h"

#include "controller/commands/frame_assembler.h"
#include "platform/log/log.h"
#include "protocol/command_frame.h"

#include <algorithm>
#include <vector>
#include <sstream>
#include <string>

namespace dcs::controller {

namespace {

constexpr std::chrono::milliseconds kAcceptWait{200};
constexpr std::chrono::milliseconds kShortestAcceptWait{10};
constexpr std::chrono::milliseconds kStreamWait{500};
constexpr std::size_t kReceiveChunk = 1000;
// What a refused connection had sent is read up to this many bytes for its refusal line.
constexpr std::size_t kRefusedReadLimit = 64 * 1024;
// Frame codes named in a refusal line; more are counted.
constexpr std::size_t kRefusedCodesNamed = 8;

std::string describe(const Endpoint& e) { return e.addressText() + ":" + std::to_string(e.port); }

std::string seconds(std::chrono::milliseconds t)
{
    std::ostringstream text;
    text << std::chrono::duration<double>(t).count();
    return text.str();
}

// A whole frame (as the assembler cuts it) whose code passes while the controller is frozen.
bool passesWhileFrozenFrame(ByteView frame)
{
    const auto header = protocol::decodeFrameHeader(frame);
    if (!header)
        return false;
    const auto code = protocol::commandCodeOf(header->code);
    return code && passesWhileFrozen(*code);
}

// What a connection that gets no place has sent so far, read without waiting, for its refusal
// line: `nothing` when no byte is there, or the bytes and the codes of the whole frames among them,
// none of which is taken.
std::string unreadFrames(TcpStream& stream, const std::string& nothing)
{
    FrameAssembler frames;
    std::vector<std::string> codes;
    std::size_t bytes = 0;
    bool more = false;
    while (!more) {
        TcpStream::Received r = stream.receiveAvailable(kReceiveChunk, std::chrono::milliseconds(0));
        if (r.state != TcpStream::Received::State::Data)
            break;
        bytes += r.data.size();
        more = bytes >= kRefusedReadLimit;
        for (const Bytes& frame : frames.add(r.data)) {
            const auto header = protocol::decodeFrameHeader(frame);
            codes.push_back(header ? escapeBytes(header->code) : "?");
        }
    }
    if (bytes == 0)
        return nothing;
    std::string text = (more ? "at least " : "") + std::to_string(bytes) + " bytes received, not taken";
    if (codes.empty())
        return text + " (no whole frame)";
    text += ": " + std::to_string(codes.size()) + (codes.size() == 1 ? " frame (" : " frames (");
    for (std::size_t i = 0; i < codes.size() && i < kRefusedCodesNamed; ++i)
        text += (i ? ", " : "") + codes[i];
    if (codes.size() > kRefusedCodesNamed)
        text += ", ...";
    return text + ")";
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
                               CommandChannelLimits limits)
    : m_queue(queue), m_flags(flags), m_peers(std::move(peers)), m_log(log), m_limits(limits)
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
        m_listener = TcpListener::listen(port, 0, kOneShotBacklog);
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
        try {
            stream = m_listener.accept(wait);
        } catch (const NetError&) {
            failed = true;
        }
        if (m_stopping)
            break;
        if (!stream) {
            // Back before the wait was over without a connection: the accept itself failed.
            failed = failed || std::chrono::steady_clock::now() - started < wait / 2;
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
        ++m_accepted;
        const Endpoint peer = stream->peer();
        if (!m_peers.allowed(peer.address)) {
            if (m_refusedPeers.insert(peer.address).second)
                m_log.message("command connection from " + describe(peer) +
                              " refused: not an allowed peer (its further attempts are refused silently)");
            continue; // closed as it goes out of scope
        }
        admit(std::move(*stream), describe(peer));
    }
    stop();
    reap(true);
    refuseWaiting(true);
}

void CommandChannel::admit(TcpStream stream, std::string peer)
{
    std::unique_lock l(m_mutex);
    const std::size_t served = servedLocked();
    if (served < m_limits.places && m_newcomers.empty()) {
        auto c = std::make_unique<Connection>();
        c->id = m_nextId++;
        c->peer = std::move(peer);
        c->stream = std::move(stream);
        Connection& ref = *c;
        m_connections.push_back(std::move(c));
        ref.thread = std::thread([this, &ref] { runConnection(ref); });
        return;
    }
    // Every place is taken (a newcomer waits only then). A connection whose peer has already
    // closed counts until its thread has seen the end; on a busy host that can take a while after
    // a burst of commands (one connection each), so the newcomer waits a little for a place.
    if (m_newcomers.size() < m_limits.waiting) {
        m_newcomers.push_back({std::move(peer), std::move(stream), std::chrono::steady_clock::now() + m_limits.placeWait});
        return;
    }
    const std::size_t waiting = m_newcomers.size();
    l.unlock();
    // Refused as it is taken in: its bytes may be on their way still.
    refuse(stream, peer,
           std::to_string(served) + " connections open and " + std::to_string(waiting) + " more waiting for a place",
           "nothing received yet");
}

void CommandChannel::refuseWaiting(bool all)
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
               all ? std::string("the command port closes")
                   : std::to_string(m_limits.places) + " connections open, none freed within " +
                         seconds(m_limits.placeWait) + " s");
}

void CommandChannel::refuse(TcpStream& stream, const std::string& peer, const std::string& why,
                            const std::string& nothing)
{
    m_log.message("command connection from " + peer + " refused: " + why + "; " + unreadFrames(stream, nothing));
    stream.close();
}

void CommandChannel::runConnection(Connection& c)
{
    for (;;) {
        serveConnection(c);
        // The place goes to the first newcomer; the old connection is closed as it is replaced.
        std::lock_guard l(m_mutex);
        if (m_stopping || m_newcomers.empty()) {
            // The place is free before the peer sees the end, so that a peer that connects again
            // at once is not refused for the connection it has just lost.
            c.done = true;
            break;
        }
        c.id = m_nextId++;
        c.peer = std::move(m_newcomers.front().peer);
        c.stream = std::move(m_newcomers.front().stream);
        m_newcomers.pop_front();
    }
    c.stream.shutdown();
}

void CommandChannel::serveConnection(Connection& c)
{
    FrameAssembler frames;
    // Bytes that complete no frame (one dripped now and then) do not keep the connection.
    auto lastFrame = std::chrono::steady_clock::now();
    while (!m_stopping) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastFrame + m_limits.idle -
                                                                       std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) {
            m_log.message("command connection from " + c.peer + " closed: no whole frame received for " +
                          seconds(m_limits.idle) + " s");
            break;
        }
        auto chunk = c.stream.receiveSome(kReceiveChunk, std::min(kStreamWait, left));
        if (!chunk)
            break; // closed by the client, or failed
        bool keep = true;
        std::vector<Bytes> whole = frames.add(*chunk);
        if (!whole.empty())
            lastFrame = std::chrono::steady_clock::now();
        for (Bytes& frame : whole) {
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

std::size_t CommandChannel::servedLocked() const
{
    std::size_t n = 0;
    for (const auto& c : m_connections)
        n += c->done ? 0 : 1;
    return n;
}

std::size_t CommandChannel::openConnections()
{
    std::lock_guard l(m_mutex);
    return servedLocked();
}

std::size_t CommandChannel::waitingConnections()
{
    std::lock_guard l(m_mutex);
    return m_newcomers.size();
}

} // namespace dcs::controller
