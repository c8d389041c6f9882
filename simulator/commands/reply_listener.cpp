// The reply line listener.
#include "simulator/commands/reply_listener.h"

#include <cerrno>

namespace dcs::simulator {

// Connects a reply port to the message ring: one hook admits peers by address, the other posts the
// lines to show. Both hooks use this object, and the ring and address book must outlive it.
ReplyListener::ReplyListener(CommMessageRing& ring, const AddressBook& addresses, ReplyPortLimits limits)
    : m_ring(ring), m_addresses(addresses),
      m_port({kNexloReplyRules, [this](const Endpoint& peer) { return heard(peer.address); },
              [this](const std::string& line) { m_ring.PostCommMessage(line); }},
             limits)
{
}

bool ReplyListener::Start(std::uint16_t port)
{
    const auto addresses = m_addresses.snapshot();
    std::uint32_t bindTo = 0;
    if (!addresses->communicationAddress.empty()) {
        const auto a = parseAddress(addresses->communicationAddress);
        // An address that does not parse falls back to 0, as an empty one does.
        bindTo = a.value_or(0);
    }
    try {
        m_port.start(TcpListener::listen(port, bindTo, kOneShotBacklog));
    } catch (const NetError&) {
        ReportSocketError(m_ring, errno);
        return false;
    }
    return true;
}

bool ReplyListener::heard(std::uint32_t peer) const
{
    // The top byte covers all of 127.x.x.x.
    if ((peer >> 24) == 127)
        return true;
    // Looked up for each check, so a changed controller address applies without a restart.
    const auto controller = parseAddress(m_addresses.snapshot()->controllerAddress);
    return controller && *controller == peer;
}

} // namespace dcs::simulator
