// The block monitoring datagram (`BlockMonitorPacket`, UDP `BlockMonitorPort` 2667): the outputs
// of the blocks on the diagram pages that a diagram editor watches.
//
//   0 u16 7656, 2 u16 station (low 16 bits), 4 u16 R + 2, 6 u16 record count,
//   8 R bytes of records, 8 + R u16 1214.
//
// `BlockMonitorRecord`: int32 block id, int32 status word (overflow marks of the outputs in the low
// 16 bits, hold and force marks in the high 16), u16 nA, nA float32 analog outputs, u16 nD, nD u16
// digital outputs (the low 16 bits of each value): 12 + 4 nA + 2 nD bytes.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"
#include "protocol/record_packet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dcs::protocol {

inline constexpr std::uint16_t kBlockMonitorPort = 2667;
inline constexpr std::uint16_t kBlockMonitorMagic = 7656;
inline constexpr std::uint16_t kBlockMonitorTrailer = 1214;
inline constexpr RecordPacketFormat kBlockMonitorFormat{kBlockMonitorMagic, kBlockMonitorTrailer, 2};
// The most analog and the most digital values one record may carry: the diagram editor stops
// reading at a larger count.
inline constexpr std::size_t kMaxMonitorValues = 100;

struct BlockMonitorRecord {
    std::int32_t blockId = 0;
    std::uint32_t statusWord = 0;
    std::vector<float> analogOutputs;
    std::vector<std::uint16_t> digitalOutputs;
    bool operator==(const BlockMonitorRecord&) const = default;
};

struct BlockMonitorPacket {
    std::uint16_t station = 0;
    std::vector<BlockMonitorRecord> records;
    bool operator==(const BlockMonitorPacket&) const = default;
};

std::size_t blockMonitorRecordSize(const BlockMonitorRecord& record);
// Throws std::invalid_argument for a record with more than kMaxMonitorValues values of a kind.
void appendBlockMonitorRecord(Bytes& out, const BlockMonitorRecord& record);

// Builds one BlockMonitorPacket at the end of a caller's buffer, record by record (a builder may
// keep one BlockMonitorRecord and refill it, so that its vectors are allocated once).
class BlockMonitorPacketWriter {
public:
    BlockMonitorPacketWriter(Bytes& out, std::uint16_t station) : m_packet(out, kBlockMonitorFormat, station) {}
    void add(const BlockMonitorRecord& record)
    {
        appendBlockMonitorRecord(m_packet.buffer(), record);
        m_packet.counted();
    }
    std::size_t recordBytes() const { return m_packet.recordBytes(); }
    std::size_t recordCount() const { return m_packet.recordCount(); }
    void finish() { m_packet.finish(); }

private:
    RecordPacketWriter m_packet;
};

void encodeBlockMonitorPacket(Bytes& out, const BlockMonitorPacket& packet);
// One received datagram: frame, value counts (at most kMaxMonitorValues each) and the record
// count against the record bytes are checked.
DecodeResult<BlockMonitorPacket> decodeBlockMonitorPacket(ByteView datagram);

} // namespace dcs::protocol
