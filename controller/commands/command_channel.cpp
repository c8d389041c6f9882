// The command port: its peers, refusals and connections.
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

CommandChannel::CommandChannel(CommandQueue& queue, const ControllerFlags& flags, PeerFilter peers, Log& log,
                               CommandChannelLimits limits)
    : m_queue(queue), m_flags(flags), m_peers(std::move(peers)), m_log(log), m_idle(limits.idle),
      m_pool(*this, {limits.places, limits.waiting, limits.placeWait})
{
}

CommandChannel::~CommandChannel()
{
    m_pool.stop(); // the pool joins its threads as it goes
}

bool CommandChannel::open(std::uint16_t port)
{
    try {
        m_pool.open(TcpListener::listen(port, 0, kOneShotBacklog));
        return true;
    } catch (const NetError& e) {
        m_log.message(std::string("command port not open: ") + e.what());
        return false;
    }
}

bool CommandChannel::allowed(const Endpoint& peer)
{
    if (m_peers.allowed(peer.address))
        return true;
    if (m_refusedPeers.insert(peer.address).second)
        m_log.message("command connection from " + describe(peer) +
                      " refused: not an allowed peer (its further attempts are refused silently)");
    return false;
}

void CommandChannel::listenerGone()
{
    m_log.message("command port: the listening socket is gone; no more connections");
}

void CommandChannel::refused(TcpStream& stream, const Endpoint& peer, const Refusal& why)
{
    std::string reason;
    std::string nothing = "nothing received";
    switch (why.reason) {
    case Refusal::Reason::Full:
        reason = std::to_string(why.served) + " connections open and " + std::to_string(why.waiting) +
                 " more waiting for a place";
        nothing = "nothing received yet"; // refused as it is taken in: its bytes may be on their way

        break;
    case Refusal::Reason::NoPlaceInTime:
        reason = std::to_string(why.served) + " connections open, none freed within " +
                 seconds(m_pool.limits().placeWait) + " s";
        break;
    case Refusal::Reason::Closing:
        reason = "the command port closes";
        break;
    }
    m_log.message("command connection from " + describe(peer) + " refused: " + reason + "; " +
                  unreadFrames(stream, nothing));
}

void CommandChannel::serve(TcpStream& stream, const Endpoint& peer)
{
    const std::uint32_t id = m_nextId++;
    const std::string from = describe(peer);
    FrameAssembler frames;
    // Bytes that complete no frame (one dripped now and then) do not keep the connection.
    auto lastFrame = std::chrono::steady_clock::now();
    while (!m_pool.stopping()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastFrame + m_idle -
                                                                       std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) {
            m_log.message("command connection from " + from + " closed: no whole frame received for " +
                          seconds(m_idle) + " s");
            break;
        }
        auto chunk = stream.receiveSome(kReceiveChunk, std::min(kStreamWait, left));
        if (!chunk)
            break; // closed by the client, or failed
        bool keep = true;
        std::vector<Bytes> whole = frames.add(*chunk);
        if (!whole.empty())
            lastFrame = std::chrono::steady_clock::now();
        for (Bytes& frame : whole) {
            if (m_flags.run.load() == 0 && !passesWhileFrozenFrame(frame))
                continue; // frozen: only run control, state files and monitoring are kept
            if (!m_queue.append({std::move(frame), id})) {
                m_log.message("command connection from " + from + " closed: the command queue is full");
                keep = false;
                break;
            }
        }
        if (frames.failed()) {
            m_log.message("command connection from " + from + " closed: " + frames.error());
            keep = false;
        }
        if (!keep)
            break;
    }
    if (frames.buffered() > 0 && !frames.failed())
        m_log.message("command connection from " + from + " ended inside a frame; " +
                      std::to_string(frames.buffered()) + " bytes dropped");
}

} // namespace dcs::controller
