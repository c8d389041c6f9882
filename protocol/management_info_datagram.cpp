// The management datagram: encoding and decoding.
#include "protocol/management_info_datagram.h"

#include "protocol/wire.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::protocol {

namespace {
// Encodes and decodes a management datagram: magic, address, area, length, count, then records
// whose value is one state byte or a float, depending on the area. Both directions check the area
// first, because the record limit, the record size and the value type all follow from it. The
// length is redundant: the encoder derives it from the count, and the decoder demands that the two
// agree.
constexpr std::array<std::uint8_t, 3> kMagic = {'M', 'I', 'S'};
}

void encodeManagementInfo(Bytes& out, const ManagementInfoDatagram& d)
{
    // Both checks precede the first append, so a refused datagram adds nothing to `out`.
    if (d.area < 0 || d.area >= kManagementAreaCount)
        throw std::invalid_argument("management datagram: area outside 0..8");
    if (d.records.size() > managementRecordsPerDatagram(d.area))
        throw std::invalid_argument("management datagram: more records than a datagram holds");
    const bool digital = isDigitalManagementArea(d.area);
    const auto count = static_cast<std::int16_t>(d.records.size());
    wire::append(out, ByteView(kMagic));
    wire::append(out, ByteView(d.address));
    wire::append<std::int16_t>(out, d.area);
    wire::append<std::int16_t>(out, static_cast<std::int16_t>(count * static_cast<int>(managementRecordSize(d.area))));
    wire::append<std::int16_t>(out, count);
    for (const ManagementRecord& r : d.records) {
        wire::append<std::int16_t>(out, r.pointNumber);
        if (digital)
            wire::append<std::uint8_t>(out, r.state);
        else
            wire::append<float>(out, r.value);
    }
}

DecodeResult<ManagementInfoDatagram> decodeManagementInfo(ByteView datagram)
{
    return wire::decode<ManagementInfoDatagram>([&] {
        using K = DecodeErrorKind;
        ByteReader r(datagram);
        if (!std::ranges::equal(r.bytes(3), kMagic))
            wire::refuse(K::WrongMagic, 0, "magic");
        ManagementInfoDatagram d;
        for (auto& b : d.address)
            b = r.u8();
        d.area = r.i16();
        if (d.area < 0 || d.area >= kManagementAreaCount)
            wire::refuse(K::BadField, 7, "area outside 0..8");
        const std::int16_t length = r.i16();
        // Length and count are both read before either is judged, because the length at offset 9
        // can only be tested against the count at offset 11.
        const std::int16_t count = r.i16();
        // The sign is tested first, so the cast to an unsigned size sees no negative count.
        if (count < 0 || static_cast<std::size_t>(count) > managementRecordsPerDatagram(d.area))
            wire::refuse(K::BadField, 11, "record count");
        if (length != count * static_cast<int>(managementRecordSize(d.area)))
            wire::refuse(K::BadField, 9, "length is not count x record size");
        // The length now equals a non-negative count times the record size, so this cast cannot
        // wrap.
        r.need(static_cast<std::size_t>(length), "records");
        const bool digital = isDigitalManagementArea(d.area);
        d.records.resize(static_cast<std::size_t>(count));
        for (ManagementRecord& rec : d.records) {
            rec.pointNumber = r.i16();
            if (digital)
                rec.state = r.u8();
            else
                rec.value = r.f32();
        }
        wire::expectEnd(r, "bytes after the records");
        return d;
    });
}

} // namespace dcs::protocol
