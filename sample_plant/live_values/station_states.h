// The station states that the live-value writer publishes in "NSShareMapping": which controller
// stations report (station status datagrams on UDP 2672, controller status datagrams on UDP 3333)
// and on which network. A station is online while a report of it arrived within the last three
// seconds; a report counts for network A or B by the third octet of its sender (the network-A
// octet of the point database's base address, or that plus one), and a report from this host's
// loopback counts for both. Blocks follow the node list of the point database: a station that
// reports has its master unit in state 2, the standby unit in state 2 when the database holds the
// partner n + 50 (else -1, with the partner's networks -1), CAN A and B good, the link normal and
// its cards of the point database with the flags 0x1D (the virtual controllers have no card
// faults); a silent station is offline with its master unit in state -1. The operator and engineer
// stations follow with their networks' octets and unknown states.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/network_state_area.h"
#include "protocol/station_state_record.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dcs {
struct PointDatabase;
}

namespace dcs::livevalues {

using SteadyTime = std::chrono::steady_clock::time_point;

class StationStates {
public:
    static constexpr std::chrono::seconds kOnlineWindow{3};

    // The station list, address numbers, partners and network octets of the point database.
    explicit StationStates(const PointDatabase& db);

    // A datagram from `sender` (host byte order) received at `now`; true when it was a report of a
    // station 1..100.
    bool TakeStationStatus(ByteView datagram, std::uint32_t sender, SteadyTime now);
    bool TakeControllerStatus(ByteView datagram, std::uint32_t sender, SteadyTime now);

    // The blocks and header as they stand at `now`; true when they differ from the last update.
    bool Update(SteadyTime now);
    // Every station offline (the writer's orderly end).
    void Withdraw();

    const protocol::NetworkStateHeader& header() const { return m_header; }
    const std::vector<protocol::NetworkStateBlock>& blocks() const { return m_blocks; }
    const std::vector<protocol::OperatorStationState>& operatorStations() const { return m_operators; }
    // Writes the header, the blocks and the operator stations into the area (at most as many
    // blocks as fit; the operator stations only after every block).
    void Write(std::span<std::uint8_t> area) const;

private:
    struct Node {
        std::int32_t station = 0;
        std::int32_t addressNumber = 0;
        std::int32_t partner = 0; // the partner's station number, 0 when the database has none
        std::int32_t partnerAddressNumber = 0;
        std::vector<protocol::NetworkStateCard> cards{};
    };
    struct Reports {
        std::optional<SteadyTime> any, networkA, networkB;
    };
    void take(std::int32_t station, std::uint32_t sender, SteadyTime now);
    bool recent(const std::optional<SteadyTime>& t, SteadyTime now) const;

    std::vector<Node> m_nodes;
    int m_networkA = -1;
    int m_networkB = -1;
    std::array<Reports, protocol::kNetworkStateMaxStation + 1> m_reports{};
    protocol::NetworkStateHeader m_header;
    std::vector<protocol::NetworkStateBlock> m_blocks;
    std::vector<protocol::OperatorStationState> m_operators;
};

} // namespace dcs::livevalues
