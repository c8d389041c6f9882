// Encoding and decoding of the input value packet.
#include "protocol/input_datagram.h"

#include "protocol/wire.h"

#include <limits>
#include <stdexcept>

namespace dcs::protocol {

namespace {

constexpr std::size_t kHeader = 8;
// Kind and point number alone, the size of a record without a value.
constexpr std::size_t kMinInputRecordSize = 4;

// Encoder and decoder both choose the value's width by this test, so they agree on where the next
// record starts.
bool analog(InputKind k) { return k == InputKind::AI || k == InputKind::TC || k == InputKind::RT; }

} // namespace

void encodeIoInputPacket(Bytes& out, const IoInputPacket& packet)
{
    if (packet.records.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw std::length_error("input packet with more records than its 16-bit count can say");
    // `out` may already hold other data, so every position of this packet counts from here.
    const std::size_t start = out.size();
    wire::append<std::uint16_t>(out, kIoInputMagic);
    wire::append<std::uint16_t>(out, packet.station);
    wire::append<std::uint16_t>(out, 0); // byte count, filled in below
    wire::append<std::int16_t>(out, static_cast<std::int16_t>(packet.records.size()));
    for (const InputRecord& rec : packet.records) {
        wire::append<std::int16_t>(out, static_cast<std::int16_t>(rec.kind));
        wire::append<std::int16_t>(out, rec.pointNumber);
        if (analog(rec.kind))
            wire::append<float>(out, rec.analogValue);
        else if (rec.kind == InputKind::DI)
            wire::append<std::int16_t>(out, rec.digitalValue);
    }
    wire::append<std::uint16_t>(out, kIoInputEndWord);
    // The byte count leaves out the header but includes the end word: one AI record gives 8 + 2 =
    // 10.
    const std::size_t rest = out.size() - start - kHeader;
    // The record limit alone is not enough, since 32767 analog records take 262136 bytes. The
    // partly written packet is cut off again before the throw, leaving the earlier contents of
    // `out`.
    if (rest > std::numeric_limits<std::uint16_t>::max()) {
        out.resize(start);
        throw std::length_error("input packet longer than its 16-bit byte count can say");
    }
    storeLE<std::uint16_t>(out.data() + start + 4, static_cast<std::uint16_t>(rest));
}

DecodeResult<IoInputPacket> decodeIoInputPacket(ByteView packet)
{
    return wire::decode<IoInputPacket>([&] {
        if (packet.size() > kInputPacketLimit)
            wire::refuse(DecodeErrorKind::Oversized, kInputPacketLimit, "input packet longer than 20000 bytes");
        ByteReader r(packet);
        if (r.u16() != kIoInputMagic)
            wire::refuse(DecodeErrorKind::WrongMagic, 0, "magic");
        IoInputPacket p;
        p.station = r.u16();
        // Still has to be consumed, or the record count would be read from the wrong place.
        r.u16(); // byte count: not read
        const std::int16_t count = r.i16();
        if (count < 0)
            wire::refuse(DecodeErrorKind::BadField, 6, "negative record count");
        // Bounds the count before memory is reserved for it: a 100-byte packet has 92 bytes left
        // here, so a count of 24 is refused. Longer records can still run out of bytes in the
        // loop.
        if (static_cast<std::size_t>(count) > r.remaining() / kMinInputRecordSize)
            wire::refuse(DecodeErrorKind::Truncated, packet.size(), "record count larger than the packet holds");
        p.records.reserve(static_cast<std::size_t>(count));
        for (std::int16_t i = 0; i < count; ++i) {
            InputRecord rec;
            // An unknown kind is kept as it stands and takes no value bytes, so the records behind
            // it are still read.
            rec.kind = static_cast<InputKind>(r.i16());
            rec.pointNumber = r.i16();
            if (analog(rec.kind))
                rec.analogValue = r.f32();
            else if (rec.kind == InputKind::DI)
                rec.digitalValue = r.i16();
            p.records.push_back(rec);
        }
        return p;
    });
}

} // namespace dcs::protocol
