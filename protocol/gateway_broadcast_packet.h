// The gateway's broadcast of written values to the station networks (UDP 2671), little-endian:
//
//   int16 7555, int16 50, int16 size (bytes after the count field, end word included: 2 + the
//   entries), int16 count, the entries, int16 end word 7576
//   AM entry (8 bytes): int16 kind 6, int16 point number (low 16 bits), float32 value
//   DM entry (6 bytes): int16 kind 7, int16 point number (low 16 bits), int16 value
//
// A datagram is one packet of 8 + size bytes, at most 512. One send carries up to 15 packets; an
// entry goes into a new packet once the current one's size has reached 482.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dcs::protocol {

inline constexpr std::uint16_t kGatewayBroadcastPort = 2671;
inline constexpr std::int16_t kBroadcastMagic = 7555;
inline constexpr std::int16_t kBroadcastConstant = 50;
inline constexpr std::int16_t kBroadcastEndWord = 7576;
inline constexpr std::int16_t kBroadcastKindAM = 6;
inline constexpr std::int16_t kBroadcastKindDM = 7;
inline constexpr std::size_t kBroadcastHead = 8;
inline constexpr std::size_t kBroadcastAmEntry = 8;
inline constexpr std::size_t kBroadcastDmEntry = 6;
inline constexpr std::size_t kBroadcastMaxDatagram = 512;
inline constexpr std::size_t kBroadcastPacketCount = 15;
inline constexpr std::size_t kBroadcastFullSize = 482;

// One entry: `value` for AM, `state` for DM.
struct BroadcastEntry {
    std::int16_t kind = kBroadcastKindAM;
    std::uint16_t point = 0;
    float value = 0;
    std::int16_t state = 0;
    bool operator==(const BroadcastEntry&) const = default;
};

struct GatewayBroadcastPacket {
    std::vector<BroadcastEntry> entries;
    // The size field: 2 + the bytes of the entries.
    std::size_t size() const;
    bool operator==(const GatewayBroadcastPacket&) const = default;
};

Bytes encodeGatewayBroadcastPacket(const GatewayBroadcastPacket& packet);
// Refuses a wrong magic, constant or end word, an entry kind other than 6 and 7, a size that does
// not match the entries, and any byte missing or left over.
DecodeResult<GatewayBroadcastPacket> decodeGatewayBroadcastPacket(ByteView data);

// The packets of one send.
class GatewayBroadcastPackets {
public:
    // Adds an entry (kinds 6 and 7 only); false when it is dropped: another kind, or the 15
    // packets are full.
    bool add(const BroadcastEntry& entry);
    // The packets that hold entries, in order; none when nothing was added since the last reset.
    const std::vector<GatewayBroadcastPacket>& packets() const { return m_packets; }
    bool empty() const { return m_packets.empty(); }
    void reset();

private:
    std::vector<GatewayBroadcastPacket> m_packets;
    std::size_t m_currentSize = 0;
    bool m_full = false;
};

} // namespace dcs::protocol
