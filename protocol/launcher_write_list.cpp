// Encoding and decoding of the launcher write list.
#include "protocol/launcher_write_list.h"

#include "protocol/wire.h"

namespace dcs::protocol {

namespace {

// Converts a launcher write list to bytes and back, with the list's form choosing the count's
// position, the entry size and the value field. The encoder reserves the full size, writes the
// head and then the entries in order. The decoder settles the form from the head, bounds the count
// by the bytes present, and only then reserves space and reads entries.
constexpr std::int16_t kAmEntryTail = kAmWriteEntrySize - 4;
// The size field leaves out itself and the kind, 4 bytes together: 18 - 4 = 14 here, and 20 - 4 =
// 16 for AM.
constexpr std::int16_t kDmEntryTail = kDmWriteEntrySize - 4;

} // namespace

Bytes encodeLauncherWriteList(const LauncherWriteList& list)
{
    const bool am = list.form == WriteListForm::AM;
    const auto count = static_cast<std::int32_t>(list.entries.size());
    Bytes out;
    out.reserve(kWriteListHead + list.entries.size() * (am ? kAmWriteEntrySize : kDmWriteEntrySize));
    // The position of the non-zero count is what tells the forms apart. An empty DM list writes
    // two zeros and so decodes as an empty AM list.
    wire::append<std::int32_t>(out, am ? count : 0);
    wire::append<std::int32_t>(out, am ? 0 : count);
    for (const PointWriteEntry& e : list.entries) {
        wire::append<std::int16_t>(out, am ? kWriteKindAM : kWriteKindDM);
        wire::append<std::int16_t>(out, am ? kAmEntryTail : kDmEntryTail);
        wire::append<std::int32_t>(out, e.pointNumber);
        wire::append<std::int32_t>(out, 0);
        if (am)
            wire::append<float>(out, e.value);
        else
            wire::append<std::int16_t>(out, e.state);
        wire::append<std::int32_t>(out, e.time);
    }
    return out;
}

DecodeResult<LauncherWriteList> decodeLauncherWriteList(ByteView data)
{
    return wire::decode<LauncherWriteList>([&] {
        ByteReader r(data);
        const std::int32_t first = r.i32();
        const std::int32_t second = r.i32();
        if (first != 0 && second != 0)
            wire::refuse(DecodeErrorKind::BadField, 0, "list head with both counts set");
        LauncherWriteList list;
        list.form = second != 0 ? WriteListForm::DM : WriteListForm::AM;
        const bool am = list.form == WriteListForm::AM;
        const std::int32_t count = am ? first : second;
        // A negative count must be refused before the cast to an unsigned size, where -1 would
        // become a huge number.
        if (count < 0)
            wire::refuse(DecodeErrorKind::BadField, am ? 0 : 4, "negative entry count");
        const std::size_t entrySize = am ? kAmWriteEntrySize : kDmWriteEntrySize;
        // Dividing avoids multiplying an unchecked count, and it bounds the reserve below. With 50
        // bytes left in AM form, 50 / 20 = 2, so a count of 3 is refused.
        if (r.remaining() / entrySize < static_cast<std::size_t>(count))
            wire::refuse(DecodeErrorKind::Truncated, data.size(), "entries the count announces");
        list.entries.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            // Start of the entry, from which refusals give their offsets: kind at 0, size at 2,
            // reserved word at 8.
            const std::size_t at = r.pos();
            PointWriteEntry e;
            e.kind = r.i16();
            if (e.kind != (am ? kWriteKindAM : kWriteKindDM))
                wire::refuse(DecodeErrorKind::BadField, at, "entry kind");
            if (r.i16() != (am ? kAmEntryTail : kDmEntryTail))
                wire::refuse(DecodeErrorKind::BadField, at + 2, "entry size");
            e.pointNumber = r.i32();
            if (r.i32() != 0)
                wire::refuse(DecodeErrorKind::BadField, at + 8, "reserved word");
            // Only the form's own field is read; the other keeps its default of 0.
            if (am)
                e.value = r.f32();
            else
                e.state = r.i16();
            e.time = r.i32();
            list.entries.push_back(e);
        }
        wire::expectEnd(r, "bytes behind the last entry");
        return list;
    });
}

} // namespace dcs::protocol
