// The frame that the IO value, Nexlo and block monitoring datagrams share (little-endian):
//   0 u16 magic, 2 u16 station (low 16 bits), 4 u16 length (R + the format's extra),
//   6 u16 record count, 8 R bytes of records back to back, 8 + R u16 trailer.
// The datagram is R + 10 bytes long.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <cstdint>

namespace dcs::protocol {

struct RecordPacketFormat {
    std::uint16_t magic;
    std::uint16_t trailer;
    std::uint16_t lengthExtra; // length field = record bytes + this
};

inline constexpr std::size_t kRecordPacketHeaderSize = 8;
inline constexpr std::size_t kRecordPacketTrailerSize = 2;

// Builds one datagram at the end of a caller's buffer: the records are appended to buffer()
// between the constructor and finish(), which writes the trailer and fills in the header.
class RecordPacketWriter {
public:
    RecordPacketWriter(Bytes& out, const RecordPacketFormat& format, std::uint16_t station);

    Bytes& buffer() { return m_out; }
    // Counts one record appended to buffer().
    void counted() { ++m_count; }
    std::size_t recordBytes() const { return m_out.size() - m_start - kRecordPacketHeaderSize; }
    std::size_t recordCount() const { return m_count; }
    // Closes the datagram; throws std::length_error when its length or count does not fit 16 bits.
    void finish();

private:
    Bytes& m_out;
    RecordPacketFormat m_format;
    std::uint16_t m_station;
    std::size_t m_start;
    std::size_t m_count = 0;
};

namespace wire {

// The header of a received datagram whose frame was checked.
struct RecordPacketView {
    std::uint16_t station = 0;
    std::uint16_t count = 0;
    std::size_t recordBytes = 0;
    ByteView datagram;

    // A reader over the record bytes only, at offset 8, its offsets those of the datagram.
    ByteReader recordReader() const
    {
        ByteReader r(datagram.first(kRecordPacketHeaderSize + recordBytes));
        r.seek(kRecordPacketHeaderSize);
        return r;
    }
};

// Checks magic, length field against the size, and trailer. Called inside a decoder's body
// (wire::decode), where its refusals become the decoder's error.
RecordPacketView openRecordPacket(ByteView datagram, const RecordPacketFormat& format);

} // namespace wire

} // namespace dcs::protocol
