// The reply line listener.
#include "simulator/commands/reply_listener.h"
#include "platform/text/text.h"

#include <cerrno>

namespace dcs::simulator {

namespace {

constexpr std::chrono::milliseconds kPoll{200};

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

std::vector<std::string> ReplyLinesOf(std::string_view block)
{
    static constexpr std::string_view kErrorWords[] = {"WRITESNPERROR", "READSNPERROR", "WRITEINIERROR", "READINIERROR"};
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < block.size()) {
        std::size_t end = block.find('\0', at);
        if (end == std::string_view::npos)
            end = block.size();
        const std::string_view line = block.substr(at, end - at);
        at = end + 1;
        if (isBlank(line) || line == "BEGIN" || line == "END")
            continue;
        if (std::find(std::begin(kErrorWords), std::end(kErrorWords), line) != std::end(kErrorWords))
            continue;
        lines.emplace_back(line);
    }
    return lines;
}

bool ReplyListener::Start(std::uint16_t port)
{
    const auto addresses = m_addresses.snapshot();
    std::uint32_t bindTo = 0;
    if (!addresses->communicationAddress.empty()) {
        const auto a = parseAddress(addresses->communicationAddress);
        bindTo = a.value_or(0);
    }
    try {
        m_listener = TcpListener::listen(port, bindTo, kOneShotBacklog);
    } catch (const NetError&) {
        ReportSocketError(m_ring, errno);
        return false;
    }
    m_stop = false;
    m_acceptThread = std::thread([this] { CommandLineListenThread(); });
    return true;
}

void ReplyListener::Stop()
{
    m_stop = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    m_connections.joinAll();
    m_listener.close();
}

bool ReplyListener::heard(std::uint32_t peer) const
{
    if ((peer >> 24) == 127)
        return true;
    const auto controller = parseAddress(m_addresses.snapshot()->controllerAddress);
    return controller && *controller == peer;
}

void ReplyListener::CommandLineListenThread()
{
    while (!m_stop) {
        std::optional<TcpStream> stream;
        try {
            stream = m_listener.accept(kPoll);
        } catch (const NetError&) {
            ReportSocketError(m_ring, errno);
            std::this_thread::sleep_for(kPoll);
            continue;
        }
        if (!stream)
            continue;
        if (!heard(stream->peer().address))
            continue; // closed unread
        m_connections.start([this, s = std::make_shared<TcpStream>(std::move(*stream))]() mutable {
            ReadConnection(std::move(*s));
        });
    }
}

void ReplyListener::ReadConnection(TcpStream stream)
{
    while (!m_stop) {
        std::optional<Bytes> block;
        try {
            block = stream.receiveSome(kBlockSize, kPoll);
        } catch (const NetError&) {
            ReportSocketError(m_ring, errno);
            return;
        }
        if (!block)
            return; // the peer closed
        const std::string_view text(reinterpret_cast<const char*>(block->data()), block->size());
        for (const std::string& line : ReplyLinesOf(text))
            m_ring.PostCommMessage(gbkToUtf8(line));
    }
}

} // namespace dcs::simulator
