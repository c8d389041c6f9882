// The station and network state area "NSShareMapping" (50000 bytes), written by the station-state
// publisher and read by Dovo, Nexlo and the operator stations. Little-endian int32 words:
//
//   header: 0 network A in use, 4 network B in use (the operator stations do not read them);
//   then one block per process station of the point database's node list, in list order:
//     0 station number, 4 (not interpreted), 8 redundancy state (2: the station has a redundant
//     partner), 12 address number of the main unit (last octet of its address), 16 network A
//     usable, 20 network B usable, 24 online (1), 28 partner's network A, 32 partner's network B,
//     36 and 40 (not read), 44 n, 48 n items of 8 bytes (not read), then 12 bytes (not read):
//     60 + 8n bytes.
//
// The area comes from another process: a reader walks it with NetworkStateWalk, which never reads
// past the view and ends at the first block whose count is negative, whose station number lies
// outside 1..100 or that would pass the end of the view.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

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

struct NetworkStateBlock {
    std::int32_t station = 0;
    std::int32_t word1 = 0; // not interpreted by the readers
    std::int32_t redundancy = 0;
    std::int32_t addressNumber = 0;
    std::int32_t networkA = 0;
    std::int32_t networkB = 0;
    std::int32_t online = 0;
    std::int32_t partnerNetworkA = 0;
    std::int32_t partnerNetworkB = 0;
    std::int32_t itemCount = 0; // n
    bool operator==(const NetworkStateBlock&) const = default;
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
    explicit NetworkStateWalk(ByteView area) : m_area(area) {}
    // The next block, or nothing once the walk has ended (error() says why).
    std::optional<NetworkStateBlock> next();
    // Where the next block would begin.
    std::size_t offset() const { return m_at; }
    const DecodeError& error() const { return m_error; }

private:
    ByteView m_area;
    std::size_t m_at = kNetworkStateHeaderSize;
    bool m_ended = false;
    DecodeError m_error;
};

// Writes the header and the blocks from the start of `area` (items and the bytes after them as
// zeros) and returns the bytes written. Throws std::invalid_argument when they do not fit or a
// block's count is negative.
std::size_t encodeNetworkState(std::span<std::uint8_t> area, const NetworkStateHeader& header,
                               std::span<const NetworkStateBlock> blocks);

} // namespace dcs::protocol
