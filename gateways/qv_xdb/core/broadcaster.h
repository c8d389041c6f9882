// The broadcast of written values: entries packed into up to 15 packets under one lock, sent by the
// frame's timer as datagrams to UDP 2671 on a.b.c.255 (network A) and a.b.(c+1).255 (network B),
// a.b.c being the first three numbers of the broadcast base address.
#pragma once

#include "platform/log/log.h"
#include "platform/net/net.h"
#include "protocol/gateway_broadcast_packet.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace dcs::qvxdb {

// The destinations for a base address; none for an empty text or one that names no address. Network B is left out when c is 255.
std::vector<Endpoint> broadcastDestinations(const std::string& baseAddress);

class Broadcaster {
public:
    explicit Broadcaster(Log& log);
    // Opens the socket (broadcast permitted) and sets the destinations; false when the socket
    // cannot be made. `port` is 2671 but for tests.
    bool OpenBroadcastSocket(const std::string& baseAddress, std::uint16_t port = protocol::kGatewayBroadcastPort);
    void ResetBroadcast();
    // Kinds 6 (AM) and 7 (DM) only; the point by its low 16 bits.
    void AddBroadcastEntry(std::int32_t pointNumber, std::int32_t kind, double value);
    // Sends the packets and empties them; nothing when they are empty.
    void SendBroadcast();
    void Close();

    const std::vector<Endpoint>& destinations() const { return m_destinations; }

private:
    Log& m_log;
    std::mutex m_mutex;
    protocol::GatewayBroadcastPackets m_packets;
    std::optional<UdpSocket> m_socket;
    std::vector<Endpoint> m_destinations;
    bool m_noDestinationLogged = false;
};

} // namespace dcs::qvxdb
