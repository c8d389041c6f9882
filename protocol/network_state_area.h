// The station and network state area "NSShareMapping" (50000 bytes), written by the station-state
// publisher and read by Dovo, Nexlo, the operator stations, the simulator link and the diagnosis
// display. Little-endian int32 words:
//
//   header: 0 network A in use, 4 network B in use (the operator stations do not read them);
//   then one block per process station of the point database's node list, in list order:
//     0 station number, 4 master unit state, 8 standby unit state (2: the station has a redundant
//     partner), 12 address number of the master unit (last octet of its address), 16 master
//     network A (1 good), 20 master network B, 24 online (1), 28 standby network A (1 good, -1
//     fault), 32 standby network B, 36 CAN A, 40 CAN B, 44 n, 48 n card pairs {card key, card
//     flags}, then file-difference words 1 and 2 and the link state: 60 + 8n bytes;
//   then 24 bytes per operator or engineer station of the point database, in list order:
//     0 (not read), 4 online, 8 network card 1 state, 12 its network octet, 16 network card 2
//     state, 20 its network octet.
//
// The area comes from another process: a reader walks it with NetworkStateWalk, which never reads
// past the view and ends at the first block whose count is negative, whose station number lies
// outside 1..100 (unless the reader takes every station number) or that would pass the end of the
// view.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dcs::protocol {

inline constexpr const char* kNetworkStateAreaName = "NSShareMapping";
inline constexpr std::size_t kNetworkStateAreaSize = 50000;
inline constexpr std::size_t kNetworkStateHeaderSize = 8;
// A block without items.
inline constexpr std::size_t kNetworkStateBlockSize = 60;
inline constexpr std::size_t kNetworkStateItemSize = 8;
// The redundancy state of a station that has a redundant partner.
inline constexpr std::int32_t kRedundantPair = 2;
inline constexpr std::int32_t kNetworkStateMaxStation = 100;

struct NetworkStateHeader {
    std::int32_t networkA = 0;
    std::int32_t networkB = 0;
    bool operator==(const NetworkStateHeader&) const = default;
};

inline constexpr std::size_t kOperatorStationStateSize = 24;
// The link state of a station's two units.
inline constexpr std::int32_t kLinkNormal = 1;
inline constexpr std::int32_t kLinkFault = -1;

// One card pair of a block: the card's key word and its flags.
struct NetworkStateCard {
    std::int32_t key = 0;
    std::int32_t flags = 0;
    bool operator==(const NetworkStateCard&) const = default;
};

struct NetworkStateBlock {
    std::int32_t station = 0;
    std::int32_t word1 = 0; // the master unit's state
    std::int32_t redundancy = 0; // the standby unit's state
    std::int32_t addressNumber = 0; // of the master unit
    std::int32_t networkA = 0; // the master unit's
    std::int32_t networkB = 0;
    std::int32_t online = 0;
    std::int32_t partnerNetworkA = 0; // the standby unit's
    std::int32_t partnerNetworkB = 0;
    std::int32_t itemCount = 0; // n
    std::int32_t canA = 0;
    std::int32_t canB = 0;
    // The n card pairs as read; a writer may leave them empty (written as zeros).
    std::vector<NetworkStateCard> cards{};
    std::int32_t fileDiff1 = 0;
    std::int32_t fileDiff2 = 0;
    std::int32_t linkState = 0;
    bool operator==(const NetworkStateBlock&) const = default;
};

// The six words of an operator or engineer station.
struct OperatorStationState {
    std::int32_t word0 = 0; // not read
    std::int32_t online = 0;
    std::int32_t nic1State = 0;
    std::int32_t nic1Net = 0;
    std::int32_t nic2State = 0;
    std::int32_t nic2Net = 0;
    bool operator==(const OperatorStationState&) const = default;
};

// What the walk does with a block whose station number lies outside 1..100.
enum class StationNumberCheck {
    EndWalk,   // the walk ends there
    TakeEvery, // the block is given like any other; the reader decides
};

// Bytes of a block with `items` items.
constexpr std::size_t networkStateBlockBytes(std::int32_t items)
{
    return kNetworkStateBlockSize + kNetworkStateItemSize * static_cast<std::size_t>(items < 0 ? 0 : items);
}

// The header; zeros when the view is shorter than it.
NetworkStateHeader decodeNetworkStateHeader(ByteView area);

// The blocks of an area, one after the other.
class NetworkStateWalk {
public:
    explicit NetworkStateWalk(ByteView area, StationNumberCheck check = StationNumberCheck::EndWalk)
        : m_area(area), m_check(check)
    {
    }
    // The next block, or nothing once the walk has ended (error() says why).
    std::optional<NetworkStateBlock> next();
    // Where the next block would begin.
    std::size_t offset() const { return m_at; }
    const DecodeError& error() const { return m_error; }

private:
    ByteView m_area;
    StationNumberCheck m_check;
    std::size_t m_at = kNetworkStateHeaderSize;
    bool m_ended = false;
    DecodeError m_error;
};

// The operator or engineer station entry at `offset` (where the process-station walk ended, plus 24
// per earlier entry); nothing when it would pass the end of the view.
std::optional<OperatorStationState> decodeOperatorStationState(ByteView area, std::size_t offset);

// Writes the header, the blocks (card pairs left empty written as zeros) and then the operator
// station entries from the start of `area`, and returns the bytes written. Throws
// std::invalid_argument when they do not fit, a block's count is negative or it holds more card
// pairs than its count.
std::size_t encodeNetworkState(std::span<std::uint8_t> area, const NetworkStateHeader& header,
                               std::span<const NetworkStateBlock> blocks,
                               std::span<const OperatorStationState> operatorStations = {});

} // namespace dcs::protocol
