// The link's sockets and the reply acceptor.
#include "simulator/veldix/core/program_sockets.h"
#include "simulator/addresses/address_text.h"

#include <cerrno>

namespace dcs::veldix {

// Opens and closes the link's sockets as one set and decides which peers may send reply lines. The
// reply port calls back into ReplyPeerAccepted for a connecting peer and passes its lines to the
// message log.
ProgramSockets::ProgramSockets(MessageLog& log, const simulator::AddressBook& addresses, ProgramPorts ports,
                               simulator::ReplyPortLimits replyLimits)
    : m_log(log), m_addresses(addresses), m_ports(ports),
      m_reply({kVeldixReplyRules, [this](const Endpoint& peer) { return ReplyPeerAccepted(peer); },
               [this](const std::string& line) { m_log.AddLogText(line); }},
              replyLimits)
{
}

std::optional<std::string> ProgramSockets::Open(const OwnAddress& own)
{
    // Closing first lets Open be called again without the earlier sockets still holding their
    // ports.
    Close();
    try {
        m_receive = UdpSocket::bindShared(m_ports.receive);
        m_send = UdpSocket::sender();
        if (!m_send.setBroadcast(true))
            throw NetError(std::string("cannot enable broadcast: ") + MessageLog::errorText(errno));
        m_reply.start(TcpListener::listen(m_ports.reply, own.value, kOneShotBacklog));
    } catch (const NetError& e) {
        m_log.AddLogText(e.what());
        // The listener is the last step, so on any failure only the two UDP sockets can be open.
        m_receive.close();
        m_send.close();
        return std::string(e.what());
    }
    return std::nullopt;
}

void ProgramSockets::Close()
{
    m_reply.stop();
    m_receive.close();
    m_send.close();
}

bool ProgramSockets::acceptedPeer(std::uint32_t peer) const
{
    // The top byte decides, so the whole loopback range passes: 0x7F000001 >> 24 is 127.
    if ((peer >> 24) == 127)
        return true;
    const auto a = m_addresses.snapshot();
    const std::string text = simulator::dottedAddress(peer); // compared as text: no name is looked up
    return text == a->controllerAddress || text == a->peerAddress;
}

bool ProgramSockets::ReplyPeerAccepted(const Endpoint& peer)
{
    if (acceptedPeer(peer.address))
        return true;
    // insert reports true only for a new address, so a peer that keeps retrying, even from other
    // ports, adds one line. The set is not cleared by Close.
    if (m_refused.insert(peer.address).second)
        m_log.AddLogText("拒绝了来自" + peer.addressText() + "的回复连接(不是控制器主机)");
    return false;
}

} // namespace dcs::veldix
