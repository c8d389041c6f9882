// The Nexlo exchange datagram: the IO value frame restricted to AO and DO records.
#include "protocol/nexlo_datagram.h"

#include <stdexcept>

namespace dcs::protocol {

namespace {

bool exchanged(const IoRecord& r)
{
    const IoRecordKind k = ioRecordKind(r);
    return k == IoRecordKind::AO || k == IoRecordKind::DO;
}

} // namespace

void encodeNexloPacket(Bytes& out, const NexloPacket& packet)
{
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
    std::size_t at = kRecordPacketHeaderSize;
    for (const IoRecord& r : packet->records) {
        if (!exchanged(r))
            return DecodeError{DecodeErrorKind::BadField, at, "record kind other than AO or DO"};
        at += ioRecordSize(r);
    }
    return packet;
}

} // namespace dcs::protocol
