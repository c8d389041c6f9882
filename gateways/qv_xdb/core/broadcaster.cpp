// The broadcast of written values.
#include "gateways/qv_xdb/core/broadcaster.h"

#include "gateways/qv_xdb/core/write_lists.h"

namespace dcs::qvxdb {

// Collects written values as packet entries and sends them to the broadcast address of one or two
// networks. OpenBroadcastSocket must come first, as it sets both the socket and the destinations;
// AddBroadcastEntry then fills the packets and SendBroadcast sends and empties them. One mutex
// guards these steps, so adding and sending may come from different threads.
std::vector<Endpoint> broadcastDestinations(const std::string& baseAddress)
{
    std::vector<Endpoint> out;
    const std::optional<std::uint32_t> base = baseAddress.empty() ? std::nullopt : parseAddress(baseAddress);
    if (!base)
        return out;
    // The third number of the address: a base of a.b.3.x gives c = 3, hence a.b.3.255 and
    // a.b.4.255.
    const std::uint32_t c = (*base >> 8) & 0xFFu;
    const std::uint32_t ab = *base & 0xFFFF0000u;
    out.push_back({ab | (c << 8) | 0xFFu, protocol::kGatewayBroadcastPort});
    // For c = 255 the sum 256 would carry into the second number and name a foreign network.
    if (c < 255)
        out.push_back({ab | ((c + 1) << 8) | 0xFFu, protocol::kGatewayBroadcastPort});
    return out;
}

Broadcaster::Broadcaster(Log& log) : m_log(log) {}

bool Broadcaster::OpenBroadcastSocket(const std::string& baseAddress, std::uint16_t port)
{
    std::lock_guard lock(m_mutex);
    // Entries gathered for earlier destinations are not sent to the new ones.
    m_packets.reset();
    m_destinations = broadcastDestinations(baseAddress);
    for (Endpoint& e : m_destinations)
        e.port = port;
    try {
        m_socket = UdpSocket::sender();
    } catch (const NetError& e) {
        m_log.message(std::string("broadcast socket: ") + e.what());
        return false;
    }
    if (!m_socket->setBroadcast(true))
        m_log.message("broadcast socket: broadcasting is not permitted");
    return true;
}

void Broadcaster::ResetBroadcast()
{
    std::lock_guard lock(m_mutex);
    m_packets.reset();
}

void Broadcaster::AddBroadcastEntry(std::int32_t pointNumber, std::int32_t kind, double value)
{
    // Keeps the low 16 bits: 70000 becomes 4464.
    const auto point = static_cast<std::uint16_t>(static_cast<std::uint32_t>(pointNumber));
    protocol::BroadcastEntry e;
    if (kind == protocol::kBroadcastKindAM)
        e = {protocol::kBroadcastKindAM, point, static_cast<float>(value), 0};
    else if (kind == protocol::kBroadcastKindDM)
        e = {protocol::kBroadcastKindDM, point, 0.0f, lowWordOf(value)};
    else
        return;
    std::lock_guard lock(m_mutex);
    m_packets.add(e);
}

void Broadcaster::SendBroadcast()
{
    std::lock_guard lock(m_mutex);
    if (m_packets.empty())
        return;
    if (m_destinations.empty() || !m_socket) {
        // Said once in the object's life, not at each timer call.
        if (!m_noDestinationLogged)
            m_log.message("no station address in the point database: written values are not broadcast");
        m_noDestinationLogged = true;
    } else {
        for (const auto& packet : m_packets.packets()) {
            const Bytes datagram = protocol::encodeGatewayBroadcastPacket(packet);
            for (const Endpoint& to : m_destinations)
                m_socket->sendTo(to, datagram);
        }
    }
    // Emptied even when nothing could be sent, so entries do not pile up.
    m_packets.reset();
}

void Broadcaster::Close()
{
    std::lock_guard lock(m_mutex);
    m_socket.reset();
}

} // namespace dcs::qvxdb
