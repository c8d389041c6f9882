// The reply port's connections.
#include "simulator/commands/reply_port.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"

#include <cstdio>
#include <sstream>
#include <system_error>

namespace dcs::simulator {

namespace {

// Runs the reply port on a connection pool with this object as its handler: an acceptor thread
// runs the pool, serve() reads an admitted connection until it ends, idles out or the port stops,
// and refused() salvages what a turned-away peer had already sent. Both feed a ReplyLineReader of
// their own and pass its lines through the show hook as UTF-8.
constexpr std::chrono::milliseconds kPoll{200};
// What a refused connection had sent is read up to this many bytes.
constexpr std::size_t kRefusedReadLimit = 64 * 1024;

std::string describe(const Endpoint& e) { return e.addressText() + ":" + std::to_string(e.port); }

// Fractions are kept: 1500 ms gives "1.5" and 2000 ms gives "2".
std::string seconds(std::chrono::milliseconds t)
{
    std::ostringstream text;
    text << std::chrono::duration<double>(t).count();
    return text.str();
}

template <class... Args>
std::string format(const char* pattern, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace

ReplyPortLimits ReplyPortLimits::fromSettings()
{
    ReplyPortLimits limits;
    limits.idle = settings::replyIdleTimeout();
    return limits;
}

void ReplyPort::start(TcpListener listener)
{
    // A second start first ends the earlier pool and its thread; assigning to a thread that is
    // still joinable would terminate the program.
    stop();
    ConnectionHandler& handler = *this;
    m_pool = std::make_unique<ConnectionPool>(handler, m_limits.connections);
    m_pool->open(std::move(listener));
    m_acceptor = std::thread([pool = m_pool.get()] { pool->serve(); });
}

void ReplyPort::stop()
{
    if (!m_pool)
        return;
    // The order matters: stopping the pool lets the acceptor return, and only after the join may
    // the pool be freed, since the thread uses it through a raw pointer.
    m_pool->stop();
    if (m_acceptor.joinable())
        m_acceptor.join();
    m_pool.reset();
}

bool ReplyPort::allowed(const Endpoint& peer) { return m_hooks.heard(peer); }

void ReplyPort::acceptFailed(int error) { m_hooks.show(std::error_code(error, std::generic_category()).message()); }

void ReplyPort::showLines(const std::vector<std::string>& gbkLines)
{
    for (const std::string& line : gbkLines)
        m_hooks.show(gbkToUtf8(line));
}

void ReplyPort::serve(TcpStream& stream, const Endpoint& peer)
{
    ReplyLineReader reader(m_hooks.rules);
    // Bytes that end no line (one dripped now and then) do not keep the connection.
    auto lastLine = std::chrono::steady_clock::now();
    while (!m_pool->stopping()) {
        // Rounded up, so that 0.4 ms left counts as 1 ms and the limit is not reported before it
        // has passed.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastLine + m_limits.idle -
                                                                       std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) {
            m_hooks.show(format(kReplyIdleText, describe(peer).c_str(), seconds(m_limits.idle).c_str()));
            break;
        }
        // Waiting at most 200 ms at a time lets the loop notice a stop; with 50 ms left it waits
        // only 50, so the idle limit is met on time.
        TcpStream::Received r = stream.receiveAvailable(ReplyLineReader::kReadBytes, std::min(kPoll, left));
        if (r.state == TcpStream::Received::State::Timeout)
            continue;
        if (r.state != TcpStream::Received::State::Data)
            break; // closed by the peer, or failed
        // Ended lines are compared rather than shown ones, so a hidden "BEGIN" also renews the
        // idle time.
        const std::uint64_t ended = reader.linesEnded();
        showLines(reader.add({reinterpret_cast<const char*>(r.data.data()), r.data.size()}));
        if (reader.linesEnded() != ended)
            lastLine = std::chrono::steady_clock::now();
    }
    // Reached from each way out of the loop, so a line begun before a close, idle end or stop is
    // still shown.
    showLines(reader.finish());
}

void ReplyPort::refused(TcpStream& stream, const Endpoint& peer, const Refusal& why)
{
    // What it has sent by now, read without waiting: a controller sends its whole reply at once.
    ReplyLineReader reader(m_hooks.rules);
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    // The limit is tested before each read, so the last read can pass it: after 65 full reads of
    // 1000 bytes, 65000 is still below 65536 and a 66th is made.
    while (bytes < kRefusedReadLimit) {
        TcpStream::Received r = stream.receiveAvailable(ReplyLineReader::kReadBytes, std::chrono::milliseconds(0));
        if (r.state != TcpStream::Received::State::Data)
            break;
        bytes += r.data.size();
        for (std::string& line : reader.add({reinterpret_cast<const char*>(r.data.data()), r.data.size()}))
            lines.push_back(std::move(line));
    }
    // More than is read: the line the reading ended in is not whole, and is left out with the rest.
    const bool cut = bytes >= kRefusedReadLimit &&
                     stream.receiveAvailable(1, std::chrono::milliseconds(0)).state == TcpStream::Received::State::Data;
    if (!cut)
        for (std::string& line : reader.finish())
            lines.push_back(std::move(line));

    const std::string from = describe(peer);
    std::string text;
    switch (why.reason) {
    case Refusal::Reason::Full:
        text = format(kReplyRefusedFullText, from.c_str(), why.served, why.waiting);
        break;
    case Refusal::Reason::NoPlaceInTime:
        text = format(kReplyRefusedNoPlaceText, from.c_str(), why.served,
                      seconds(m_limits.connections.placeWait).c_str());
        break;
    case Refusal::Reason::Closing:
        text = format(kReplyRefusedClosingText, from.c_str());
        break;
    }
    // The number counts only the lines that will be shown, not the hidden ones.
    if (cut)
        text += format(kReplyRefusedFirstLinesText, lines.size());
    else if (!lines.empty())
        text += format(kReplyRefusedLinesText, lines.size());
    // The refusal goes first, so that the operator knows where the lines after it come from.
    m_hooks.show(text);
    showLines(lines);
}

} // namespace dcs::simulator
