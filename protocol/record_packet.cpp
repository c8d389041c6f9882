// The shared frame of the record datagrams: writing it around a caller's records, and checking
// it on a received datagram.
#include "protocol/record_packet.h"

#include "protocol/wire.h"

#include <limits>
#include <stdexcept>

namespace dcs::protocol {

// Builds and checks the frame around a run of records whose content it does not interpret. The
// constructor remembers where the datagram starts in the caller's buffer and reserves 8 header
// bytes; the caller appends records and calls counted() for each, and finish() closes the frame.
// openRecordPacket is the reading side and yields a view from which recordReader() starts.
RecordPacketWriter::RecordPacketWriter(Bytes& out, const RecordPacketFormat& format, std::uint16_t station)
    : m_out(out), m_format(format), m_station(station), m_start(out.size())
{
    m_out.resize(m_start + kRecordPacketHeaderSize);
}

void RecordPacketWriter::finish()
{
    constexpr std::size_t kMax = std::numeric_limits<std::uint16_t>::max();
    // Taken before the trailer is appended, because recordBytes() counts everything behind the
    // header.
    const std::size_t r = recordBytes();
    if (r > kMax - m_format.lengthExtra || m_count > kMax)
        throw std::length_error("record datagram longer than its 16-bit length field can say");
    wire::append<std::uint16_t>(m_out, m_format.trailer);
    // Fetched only after the append, which may move the buffer's storage.
    std::uint8_t* h = m_out.data() + m_start;
    storeLE<std::uint16_t>(h, m_format.magic);
    storeLE<std::uint16_t>(h + 2, m_station);
    storeLE<std::uint16_t>(h + 4, static_cast<std::uint16_t>(r + m_format.lengthExtra));
    storeLE<std::uint16_t>(h + 6, static_cast<std::uint16_t>(m_count));
}

wire::RecordPacketView wire::openRecordPacket(ByteView datagram, const RecordPacketFormat& format)
{
    ByteReader r(datagram);
    if (r.u16() != format.magic)
        wire::refuse(DecodeErrorKind::WrongMagic, 0, "magic");
    wire::RecordPacketView v;
    v.station = r.u16();
    const std::size_t length = r.u16();
    v.count = r.u16();
    // The size the length field announces: header, records and trailer.
    if (length < format.lengthExtra)
        wire::refuse(DecodeErrorKind::BadField, 4, "length field below its fixed part");
    // The check above keeps the subtraction from wrapping. With an extra of 2, a length field of
    // 34 announces 34 - 2 + 8 + 2 = 42 bytes.
    const std::size_t announced = length - format.lengthExtra + kRecordPacketHeaderSize + kRecordPacketTrailerSize;
    if (datagram.size() < announced)
        wire::refuse(DecodeErrorKind::Truncated, datagram.size(), "datagram shorter than its length field");
    if (datagram.size() > announced)
        wire::refuse(DecodeErrorKind::Oversized, announced, "datagram longer than its length field");
    // The record count is passed on as received; only the byte length is checked against the
    // datagram.
    v.recordBytes = announced - kRecordPacketHeaderSize - kRecordPacketTrailerSize;
    v.datagram = datagram;
    r.skip(v.recordBytes);
    if (r.u16() != format.trailer)
        wire::refuse(DecodeErrorKind::WrongTrailer, announced - kRecordPacketTrailerSize, "trailer");
    return v;
}

} // namespace dcs::protocol
