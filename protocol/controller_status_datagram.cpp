// Encoding and decoding of the controller status datagram.
#include "protocol/controller_status_datagram.h"

#include "protocol/wire.h"

#include <array>

namespace dcs::protocol {

namespace {

// The five flags in wire order.
template <class Packet>
auto flagsOf(Packet& p)
{
    // Pointers let the encoder read and the decoder write through one list; a const packet yields
    // const bool pointers. The third pointer belongs to byte 8 + 2 * 2 = 12.
    return std::array{&p.run, &p.snapshotSaving, &p.snapshotLoading, &p.icSaving, &p.icLoading};
}

} // namespace

void encodeControllerStatusPacket(Bytes& out, const ControllerStatusPacket& packet)
{
    wire::append<std::uint16_t>(out, kControllerStatusMagic);
    wire::append<std::uint16_t>(out, static_cast<std::uint16_t>(kControllerStatusSize));
    wire::append<std::int32_t>(out, packet.station);
    for (const bool* flag : flagsOf(packet))
        wire::append<std::uint16_t>(out, *flag ? 1 : 0);
    wire::append<std::uint16_t>(out, kControllerStatusTrailer);
}

DecodeResult<ControllerStatusPacket> decodeControllerStatusPacket(ByteView datagram)
{
    return wire::decode<ControllerStatusPacket>([&] {
        ByteReader r(datagram);
        if (r.u16() != kControllerStatusMagic)
            wire::refuse(DecodeErrorKind::WrongMagic, 0, "magic");
        // This compares the field with the constant only, not with the number of bytes received.
        if (r.u16() != kControllerStatusSize)
            wire::refuse(DecodeErrorKind::BadField, 2, "length field other than 20");
        ControllerStatusPacket packet;
        packet.station = r.i32();
        for (bool* flag : flagsOf(packet)) {
            // The position is taken before the read moves it on, so a refusal names the flag's own
            // first byte, such as 14 for icSaving.
            const std::size_t at = r.pos();
            const std::uint16_t v = r.u16();
            // A bool could not give back a 2, so taking one would break encoding to the same
            // bytes.
            if (v > 1)
                wire::refuse(DecodeErrorKind::BadField, at, "flag other than 0 or 1");
            *flag = v == 1;
        }
        if (r.u16() != kControllerStatusTrailer)
            wire::refuse(DecodeErrorKind::WrongTrailer, 18, "trailer");
        // Every field has been read by now, so a datagram longer than 20 bytes is caught here.
        wire::expectEnd(r, "bytes behind the trailer");
        return packet;
    });
}

} // namespace dcs::protocol
