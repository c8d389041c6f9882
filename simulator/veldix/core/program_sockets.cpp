// The link's sockets and the reply acceptor.
#include "simulator/veldix/core/program_sockets.h"
#include "platform/text/text.h"
#include "simulator/addresses/address_text.h"

#include <memory>

namespace dcs::veldix {

namespace {

constexpr Millis kPoll{100};

} // namespace

std::vector<std::string> ReplyBlockLines(std::string_view block)
{
    std::vector<std::string> lines;
    if (block.empty() || block.front() == '\0')
        return lines;
    std::size_t at = 0;
    while (at < block.size()) {
        std::size_t end = block.find('\0', at);
        if (end == std::string_view::npos)
            end = block.size();
        const std::string_view line = block.substr(at, end - at);
        at = end + 1;
        if (line == "BEGIN" || line == "END" || line.find_first_not_of(' ') == std::string_view::npos)
            continue;
        lines.emplace_back(line);
    }
    return lines;
}

std::optional<std::string> ProgramSockets::Open(const OwnAddress& own)
{
    Close();
    try {
        m_receive = UdpSocket::bindShared(m_ports.receive);
        m_send = UdpSocket::sender();
        if (!m_send.setBroadcast(true))
            throw NetError(std::string("cannot enable broadcast: ") + MessageLog::errorText(errno));
        m_reply = TcpListener::listen(m_ports.reply, own.value, kOneShotBacklog);
    } catch (const NetError& e) {
        m_log.AddLogText(e.what());
        m_receive.close();
        m_send.close();
        m_reply.close();
        return std::string(e.what());
    }
    m_stop = false;
    m_acceptor = std::thread([this] { ReplyAcceptThread(); });
    return std::nullopt;
}

void ProgramSockets::Close()
{
    m_stop = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    m_readers.joinAll();
    m_reply.close();
    m_receive.close();
    m_send.close();
}

bool ProgramSockets::acceptedPeer(std::uint32_t peer) const
{
    if ((peer >> 24) == 127)
        return true;
    const auto a = m_addresses.snapshot();
    const std::string text = simulator::dottedAddress(peer); // compared as text: no name is looked up
    return text == a->controllerAddress || text == a->peerAddress;
}

void ProgramSockets::ReplyAcceptThread()
{
    while (!m_stop) {
        std::optional<TcpStream> stream;
        try {
            stream = m_reply.accept(kPoll);
        } catch (const NetError&) {
            m_log.LogSocketError();
            std::this_thread::sleep_for(kPoll);
            continue;
        }
        if (!stream)
            continue;
        const Endpoint peer = stream->peer();
        if (!acceptedPeer(peer.address)) {
            bool first = false;
            {
                std::lock_guard l(m_refusedMutex);
                first = m_refused.insert(peer.address).second;
            }
            if (first)
                m_log.AddLogText("拒绝了来自" + peer.addressText() + "的回复连接(不是控制器主机)");
            continue; // closed unread
        }
        m_readers.start([this, s = std::make_shared<TcpStream>(std::move(*stream))]() mutable { ReadReplies(std::move(*s)); });
    }
}

void ProgramSockets::ReadReplies(TcpStream stream)
{
    while (!m_stop) {
        std::optional<Bytes> block;
        try {
            block = stream.receiveSome(kReplyBlockBytes, kPoll);
        } catch (const NetError&) {
            m_log.LogSocketError();
            return;
        }
        if (!block)
            return; // closed by the peer, or failed
        const std::string_view text(reinterpret_cast<const char*>(block->data()), block->size());
        for (const std::string& line : ReplyBlockLines(text))
            m_log.AddLogText(gbkToUtf8(line));
    }
}

} // namespace dcs::veldix
