// The Nexlo exchange datagram: the IO value frame restricted to AO and DO records.
#include "protocol/nexlo_datagram.h"

#include <stdexcept>

namespace dcs::protocol {

namespace {

// Restricts the IO value codec to AO and DO records and offers two ways to read a datagram.
// encodeNexloPacket and decodeNexloPacket leave the frame to that codec and test the record kinds
// here, before encoding or after decoding. readNexloPacket instead walks the raw bytes itself,
// keeps the records it can use and reports defects in the fields of NexloReading rather than as an
// error.
bool exchanged(const IoRecord& r)
{
    const IoRecordKind k = ioRecordKind(r);
    return k == IoRecordKind::AO || k == IoRecordKind::DO;
}

} // namespace

void encodeNexloPacket(Bytes& out, const NexloPacket& packet)
{
    // Goes through the whole packet before anything is appended, so a refused record leaves out
    // unchanged.
    for (const IoRecord& r : packet.records)
        if (!exchanged(r))
            throw std::invalid_argument("a Nexlo datagram carries AO and DO records only");
    encodeIoValuePacket(out, packet);
}

DecodeResult<NexloPacket> decodeNexloPacket(ByteView datagram)
{
    DecodeResult<NexloPacket> packet = decodeIoValuePacket(datagram);
    if (!packet)
        return packet;
    // Follows the encoded sizes so that the error can give the refused record's offset in the
    // datagram.
    std::size_t at = kRecordPacketHeaderSize;
    for (const IoRecord& r : packet->records) {
        if (!exchanged(r))
            return DecodeError{DecodeErrorKind::BadField, at, "record kind other than AO or DO"};
        at += ioRecordSize(r);
    }
    return packet;
}

NexloReading readNexloPacket(ByteView datagram)
{
    NexloReading reading;
    const std::size_t size = datagram.size();
    const auto u16At = [&](std::size_t at) { return loadLE<std::uint16_t>(datagram.data() + at); };
    if (size < 2)
        return reading;
    if (u16At(0) != kIoValueMagic) {
        reading.endWordOk = size >= 4 && u16At(2) == kIoValueTrailer;
        return reading;
    }
    if (size < kRecordPacketHeaderSize)
        return reading;
    reading.framed = true;
    reading.station = u16At(2);
    const std::int16_t count = loadLE<std::int16_t>(datagram.data() + 6);
    std::size_t at = kRecordPacketHeaderSize;
    constexpr std::size_t kHead = 4;
    for (std::int16_t i = 0; i < count; ++i) {
        // Each earlier step was checked against the size, so at cannot exceed it and the
        // subtraction does not wrap. A cut head ends the walk without counting as dropped; a cut
        // payload counts, whatever the record's kind.
        if (size - at < kHead)
            return reading;
        const auto kind = static_cast<IoRecordKind>(u16At(at));
        const std::size_t payload = u16At(at + 2);
        if (size - at - kHead < payload) {
            ++reading.dropped;
            return reading;
        }
        const std::uint8_t* p = datagram.data() + at + kHead;
        if (kind == IoRecordKind::AO) {
            if (payload == 12)
                reading.values.emplace_back(
                    AnalogIoRecord{kind, loadLE<std::int32_t>(p), loadLE<std::int32_t>(p + 4), loadLE<float>(p + 8), 0});
            else
                ++reading.dropped;
        } else if (kind == IoRecordKind::DO) {
            if (payload == 10)
                reading.values.emplace_back(DigitalIoRecord{kind, loadLE<std::int32_t>(p), loadLE<std::int32_t>(p + 4),
                                                            loadLE<std::int16_t>(p + 8), 0});
            else
                ++reading.dropped;
        }
        // Moves by the stated size even when the record was dropped or skipped; an AO record of 12
        // payload bytes takes 16.
        at += kHead + payload;
    }
    reading.endWordOk = size - at >= 2 && u16At(at) == kIoValueTrailer;
    return reading;
}

} // namespace dcs::protocol
