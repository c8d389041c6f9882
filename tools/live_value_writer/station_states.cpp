// The published station states.
#include "tools/live_value_writer/station_states.h"

#include "platform/net/address_field.h"
#include "pointdb/point_database.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/station_status_datagram.h"

#include <algorithm>

namespace dcs::livevalues {

namespace {

// Works out from received status datagrams which stations are online and over which of two
// networks, and encodes the result for readers. The constructor makes a node per station, the Take
// functions stamp a station's reports with their arrival time, Update turns the stamps into blocks
// and a header, and Write encodes what the last Update made. A new report or a lapsed one
// therefore shows only after another Update and Write. A station's partner has the number 50
// higher: 3 is paired with 53.
constexpr std::int32_t kPartnerOffset = 50;

// Guards the index into m_reports. The maximum itself is allowed, so the array needs an element
// for it.
bool inRange(std::int32_t station) { return station >= 1 && station <= protocol::kNetworkStateMaxStation; }

// The main unit's address number: the last octet of the node's address, else its station number.
std::int32_t addressNumberOf(const CNodeProp& node)
{
    const std::int32_t last = AddressField(node.m_address, 3);
    return last > 0 ? last : node.m_station;
}

} // namespace

StationStates::StationStates(const PointDatabase& db)
{
    // Field 2 is the third part of the address, the same part that take extracts from a sender.
    // Network B is the next number: 1 for A gives 2 for B.
    m_networkA = AddressField(db.networkAddress, 2);
    m_networkB = m_networkA + 1;
    for (const auto& n : db.listNodeProp) {
        if (!n)
            continue;
        Node node{n->m_station, addressNumberOf(*n), 0, 0};
        // Only stations up to 50 look for a partner. Station 53 gets a node of its own without
        // one, even if a station 103 exists.
        if (const CNodeProp* partner = db.findStation(n->m_station + kPartnerOffset);
            partner && n->m_station <= kPartnerOffset) {
            node.partner = partner->m_station;
            node.partnerAddressNumber = addressNumberOf(*partner);
        }
        m_nodes.push_back(node);
    }
    // Gives every node an offline block before the first report; no stamps exist yet, so the time
    // passed does not matter.
    Update(SteadyTime{});
}

// The caller must have checked the station's range. A loopback sender counts for both networks,
// while a sender on neither still marks the station as heard.
void StationStates::take(std::int32_t station, std::uint32_t sender, SteadyTime now)
{
    Reports& r = m_reports[static_cast<std::size_t>(station)];
    r.any = now;
    const int network = static_cast<int>((sender >> 8) & 0xFF);
    const bool loopback = (sender >> 24) == 127;
    if (loopback || network == m_networkA)
        r.networkA = now;
    if (loopback || network == m_networkB)
        r.networkB = now;
}

bool StationStates::TakeStationStatus(ByteView datagram, std::uint32_t sender, SteadyTime now)
{
    const auto piece = protocol::decodeStationStatusPiece(datagram);
    if (!piece || !inRange(piece->station))
        return false;
    take(piece->station, sender, now);
    return true;
}

// Stamps the same reports as TakeStationStatus, so either kind of datagram keeps a station online.
// True means that the report was counted, not that a state changed.
bool StationStates::TakeControllerStatus(ByteView datagram, std::uint32_t sender, SteadyTime now)
{
    const auto packet = protocol::decodeControllerStatusPacket(datagram);
    if (!packet || !inRange(packet->station))
        return false;
    take(packet->station, sender, now);
    return true;
}

bool StationStates::recent(const std::optional<SteadyTime>& t, SteadyTime now) const
{
    // A report exactly kOnlineWindow old no longer counts.
    return t && now - *t < kOnlineWindow;
}

bool StationStates::Update(SteadyTime now)
{
    const auto alive = [&](std::int32_t station, const std::optional<SteadyTime> Reports::*which) {
        // Station numbers from the database are not checked when the nodes are made, so the range
        // test here protects the index.
        return inRange(station) && recent(m_reports[static_cast<std::size_t>(station)].*which, now) ? 1 : 0;
    };
    std::vector<protocol::NetworkStateBlock> blocks;
    blocks.reserve(m_nodes.size());
    protocol::NetworkStateHeader header;
    for (const Node& n : m_nodes) {
        protocol::NetworkStateBlock b;
        b.station = n.station;
        b.addressNumber = n.addressNumber;
        b.networkA = alive(n.station, &Reports::networkA);
        b.networkB = alive(n.station, &Reports::networkB);
        b.online = alive(n.station, &Reports::any);
        if (n.partner != 0) {
            b.redundancy = protocol::kRedundantPair;
            b.partnerNetworkA = alive(n.partner, &Reports::networkA);
            b.partnerNetworkB = alive(n.partner, &Reports::networkB);
            // The partner carries the station while the main unit is silent.
            if (!b.online && alive(n.partner, &Reports::any)) {
                // With station 3 silent and 53 reporting, the block of 3 is online under 53's
                // address number. Its own network flags stay 0; the partner flags show where 53 is
                // heard.
                b.online = 1;
                b.addressNumber = n.partnerAddressNumber;
            }
        }
        header.networkA = header.networkA || b.networkA || b.partnerNetworkA;
        header.networkB = header.networkB || b.networkB || b.partnerNetworkB;
        blocks.push_back(b);
    }
    // Must be compared before the move below replaces the old blocks.
    const bool changed = blocks != m_blocks || header != m_header;
    m_blocks = std::move(blocks);
    m_header = header;
    return changed;
}

void StationStates::Withdraw()
{
    // With the stamps gone, any time makes every station offline. The result reaches readers only
    // with the next Write.
    m_reports = {};
    Update(SteadyTime{});
}

void StationStates::Write(std::span<std::uint8_t> area) const
{
    // The size is tested first because the unsigned subtraction would wrap for an area smaller
    // than the header. Such an area is left untouched, and stations beyond the room are left out
    // from the end.
    const std::size_t room =
        area.size() < protocol::kNetworkStateHeaderSize
            ? 0
            : (area.size() - protocol::kNetworkStateHeaderSize) / protocol::kNetworkStateBlockSize;
    const std::size_t count = std::min(room, m_blocks.size());
    if (area.size() >= protocol::kNetworkStateHeaderSize)
        protocol::encodeNetworkState(area, m_header, std::span(m_blocks).first(count));
}

} // namespace dcs::livevalues
