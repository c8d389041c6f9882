// The published station states.
#include "sample_plant/live_values/station_states.h"

#include "platform/net/address_field.h"
#include "pointdb/point_database.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/station_status_datagram.h"

#include <algorithm>

namespace dcs::livevalues {

namespace {

constexpr std::int32_t kPartnerOffset = 50;
// The flags of a virtual controller's card: CAN A and B good, B active, the card as configured.
constexpr std::int32_t kVirtualCardFlags = 0x1D;

// Guards the indexing of m_reports, which has one slot more than the highest station number so
// that a station number is its own index.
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
    m_networkA = AddressField(db.networkAddress, 2);
    m_networkB = m_networkA + 1;
    for (const auto& n : db.listNodeProp) {
        if (!n)
            continue;
        Node node{n->m_station, addressNumberOf(*n), 0, 0};
        // Only stations up to 50 are given a partner: 7 looks for 57, while 57, when listed as a
        // node itself, stands alone.
        if (const CNodeProp* partner = db.findStation(n->m_station + kPartnerOffset);
            partner && n->m_station <= kPartnerOffset) {
            node.partner = partner->m_station;
            node.partnerAddressNumber = addressNumberOf(*partner);
        }
        // Cards keep the database's order, and those beyond the entries a station block can hold
        // are dropped.
        for (const auto& card : db.listCardProp)
            // The card's key word is its first word after the kind.
            if (card && card->m_station == n->m_station && node.cards.size() < protocol::kStationCardEntries)
                node.cards.push_back({card->m_word1, kVirtualCardFlags});
        m_nodes.push_back(node);
    }
    for (const auto& os : db.listOSNodeProp)
        if (os)
            m_operators.push_back({0, 0, 0, m_networkA, 0, m_networkB});
    // With no reports yet, this fills the blocks with every station offline, so they can be
    // written before the first datagram arrives.
    Update(SteadyTime{});
}

// The station must already be range-checked, as both callers do. A sender on neither network still
// refreshes `any`, so its station can be online with both networks at 0.
void StationStates::take(std::int32_t station, std::uint32_t sender, SteadyTime now)
{
    Reports& r = m_reports[static_cast<std::size_t>(station)];
    r.any = now;
    // The sender is in host byte order, so the third octet sits in bits 8 to 15: 0x0A001807 gives
    // 0x18, network 24.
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
    // A station that never reported has no time and is not recent. The comparison is strict, so a
    // report exactly three seconds old no longer counts.
    return t && now - *t < kOnlineWindow;
}

bool StationStates::Update(SteadyTime now)
{
    // The member pointer selects which of the three times is tested. The range check comes first
    // because node numbers are taken from the database unchecked, and one outside the range must
    // read as 0 instead of indexing past the array.
    const auto alive = [&](std::int32_t station, const std::optional<SteadyTime> Reports::*which) {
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
        b.redundancy = protocol::kUnitOffline;
        b.partnerNetworkA = b.partnerNetworkB = -1;
        if (n.partner != 0) {
            b.redundancy = protocol::kRedundantPair;
            b.partnerNetworkA = alive(n.partner, &Reports::networkA);
            b.partnerNetworkB = alive(n.partner, &Reports::networkB);
            // The partner carries the station while the main unit is silent.
            if (!b.online && alive(n.partner, &Reports::any)) {
                // Only the online state and the address number are taken over. With 7 silent and
                // 57 reporting, block 7 is online under 57's address number, while its own network
                // fields stay 0.
                b.online = 1;
                b.addressNumber = n.partnerAddressNumber;
            }
        }
        b.word1 = b.online ? protocol::kUnitMaster : protocol::kUnitOffline;
        b.canA = b.canB = b.online;
        b.cards = n.cards;
        b.itemCount = static_cast<std::int32_t>(n.cards.size());
        b.linkState = protocol::kLinkNormal;
        // The comparison with 1 matters: a station without a partner carries -1 here, which would
        // count as true by itself.
        header.networkA = header.networkA || b.networkA == 1 || b.partnerNetworkA == 1;
        header.networkB = header.networkB || b.networkB == 1 || b.partnerNetworkB == 1;
        blocks.push_back(b);
    }
    // The comparison has to come before the move, which empties the new list. Report times are not
    // part of the blocks, so a repeated report that alters no state yields false.
    const bool changed = blocks != m_blocks || header != m_header;
    m_blocks = std::move(blocks);
    m_header = header;
    return changed;
}

// Dropping the reports is what takes the stations offline, so the time passed to Update has no
// influence. The area itself changes only with the next Write.
void StationStates::Withdraw()
{
    m_reports = {};
    Update(SteadyTime{});
}

void StationStates::Write(std::span<std::uint8_t> area) const
{
    if (area.size() < protocol::kNetworkStateHeaderSize)
        return;
    // `used` never exceeds the area's size, so the subtraction below cannot wrap around. Block
    // sizes vary with their card count, and the loop stops at the first block that does not fit,
    // even if a later one would.
    std::size_t used = protocol::kNetworkStateHeaderSize;
    std::size_t count = 0;
    for (; count < m_blocks.size(); ++count) {
        const std::size_t bytes = protocol::networkStateBlockBytes(m_blocks[count].itemCount);
        if (bytes > area.size() - used)
            break;
        used += bytes;
    }
    // The operator stations are written all or not at all: a missing block or too little room for
    // the full list leaves an empty span.
    const bool operators = count == m_blocks.size() &&
                           protocol::kOperatorStationStateSize * m_operators.size() <= area.size() - used;
    protocol::encodeNetworkState(area, m_header, std::span(m_blocks).first(count),
                                 operators ? std::span(m_operators) : std::span<const protocol::OperatorStationState>());
}

} // namespace dcs::livevalues
