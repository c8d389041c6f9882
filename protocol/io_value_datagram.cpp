// Encoding and decoding of the IO value records and datagrams.
#include "protocol/io_value_datagram.h"

#include "protocol/wire.h"

#include <stdexcept>
#include <type_traits>

namespace dcs::protocol {

namespace {

// Writes IO records as little-endian head and payload, and reads them back under the same size
// rule. On the way out, encodeIoValuePacket feeds each record through IoValuePacketWriter to
// appendIoRecord, which grows the buffer and lets writeIoRecord fill the new bytes. On the way in,
// decodeIoValuePacket opens the frame, bounds the count and calls readIoRecord once per counted
// record. Both directions ask carriesAlarmTime whether the optional last field exists, so a change
// there alters the sizes written and the sizes accepted together.
constexpr std::size_t kRecordHead = 4;
// Ten bytes is the smallest payload of any kind: a digital point without alarm time. The decoder
// divides by this to bound the count: 40 record bytes hold at most 40 / 14 = 2 records, so a count
// of 3 is refused.
constexpr std::size_t kMinIoRecordSize = kRecordHead + 10;

bool isAnalogKind(IoRecordKind k)
{
    return k == IoRecordKind::AI || k == IoRecordKind::TC || k == IoRecordKind::RT || k == IoRecordKind::AO ||
           k == IoRecordKind::AM;
}

bool isDigitalKind(IoRecordKind k) { return k == IoRecordKind::DI || k == IoRecordKind::DO || k == IoRecordKind::DM; }

// AO and DO points send no alarm time whatever their flags say.
bool carriesAlarmTime(IoRecordKind k, std::int32_t flags)
{
    return k != IoRecordKind::AO && k != IoRecordKind::DO && (flags & kIoAlarmBit) != 0;
}

std::size_t payloadSize(const IoRecord& record)
{
    // An int32 id and int32 flags take 8 bytes; a float adds 4 and an int16 adds 2, giving 12 and
    // 10, and an alarm time adds 4 more. These sums must match what writeIoRecord stores.
    return std::visit(
        [](const auto& r) -> std::size_t {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, AnalogIoRecord>)
                return carriesAlarmTime(r.kind, r.flags) ? 16 : 12;
            else if constexpr (std::is_same_v<R, DigitalIoRecord>)
                return carriesAlarmTime(r.kind, r.flags) ? 14 : 10;
            else
                return 12;
        },
        record);
}

// Analog and digital records hold a kind that a caller can set freely, so a DI kind may sit in an
// AnalogIoRecord. Its float would then go out under a kind whose value is 16 bits wide. The other
// two types have no kind member and always fit.
bool kindFitsType(const IoRecord& record)
{
    if (const auto* a = std::get_if<AnalogIoRecord>(&record))
        return isAnalogKind(a->kind);
    if (const auto* d = std::get_if<DigitalIoRecord>(&record))
        return isDigitalKind(d->kind);
    return true;
}

// Sequential stores into a span whose size was checked.
class Cursor {
public:
    explicit Cursor(std::uint8_t* at) : m_at(at) {}
    template <class T>
    void put(T v)
    {
        // No bound is checked here, so the caller must have compared the span with the full record
        // size first.
        storeLE<T>(m_at, v);
        m_at += sizeof(T);
    }

private:
    std::uint8_t* m_at;
};

// The record at the reader's position: its head, then exactly its payload size.
IoRecord readIoRecord(ByteReader& r)
{
    const std::size_t at = r.pos();
    const std::uint16_t kindValue = r.u16();
    const std::size_t size = r.u16();
    r.need(size, "record payload");
    // Any 16-bit value may be cast, because the enum has a fixed underlying type. A value that
    // names no kind matches none of the branches below and reaches the refusal at the end.
    const auto kind = static_cast<IoRecordKind>(kindValue);
    // Offset `at + 2` is the size field, which follows the 16-bit kind.
    auto expectSize = [&](std::size_t want) {
        if (size != want)
            wire::refuse(DecodeErrorKind::BadField, at + 2, "payload size does not fit the record kind and flags");
    };
    if (isAnalogKind(kind) || isDigitalKind(kind)) {
        const bool analog = isAnalogKind(kind);
        // The size is tested twice because the flags that settle it lie inside the payload. An AI
        // record of size 16 passes the first test, then is refused if its flags lack 0x40, since
        // 12 is wanted then. A size of 13 fails at once, before its id is read.
        const std::size_t plain = analog ? 12 : 10;
        // Plain, or with an alarm time: which one, the flags say.
        if (size != plain && size != plain + 4)
            expectSize(plain);
        const std::int32_t id = r.i32();
        const std::int32_t flags = r.i32();
        const bool alarm = carriesAlarmTime(kind, flags);
        expectSize(alarm ? plain + 4 : plain);
        if (analog) {
            // Braced initializers are evaluated left to right, and the value follows the flags on
            // the wire. The alarm time stays 0 unless the flags announce one.
            AnalogIoRecord rec{kind, id, flags, r.f32(), 0};
            if (alarm)
                rec.alarmTime = r.i32();
            return rec;
        }
        DigitalIoRecord rec{kind, id, flags, r.i16(), 0};
        if (alarm)
            rec.alarmTime = r.i32();
        return rec;
    }
    if (kind == IoRecordKind::TM) {
        expectSize(12);
        TmIoRecord rec;
        rec.pointId = r.i32();
        rec.flags = r.i32();
        rec.value = r.i32();
        return rec;
    }
    if (kind == IoRecordKind::Faceplate) {
        expectSize(12);
        FaceplateIoRecord rec;
        rec.station = r.u16();
        // The number is checked against the highest enumerator, 5, before it becomes a
        // FaceplateKind. Its offset in the refusal is 4 head bytes plus 2 for the station, hence
        // `at + 6`.
        const std::uint16_t faceplate = r.u16();
        if (faceplate > static_cast<std::uint16_t>(FaceplateKind::DSETPOINT))
            wire::refuse(DecodeErrorKind::BadField, at + 6, "faceplate kind");
        rec.faceplateKind = static_cast<FaceplateKind>(faceplate);
        rec.blockId = r.i32();
        rec.faceplateStateWord = r.i32();
        return rec;
    }
    // Kinds 0 to 9 have all been handled above, so this is reached from 10 upwards.
    wire::refuse(DecodeErrorKind::BadField, at, "IO record kind");
}

} // namespace

IoRecordKind ioRecordKind(const IoRecord& record)
{
    return std::visit(
        [](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, AnalogIoRecord> || std::is_same_v<R, DigitalIoRecord>)
                return r.kind;
            else if constexpr (std::is_same_v<R, TmIoRecord>)
                return IoRecordKind::TM;
            else
                return IoRecordKind::Faceplate;
        },
        record);
}

std::size_t ioRecordSize(const IoRecord& record) { return kRecordHead + payloadSize(record); }

std::size_t writeIoRecord(std::span<std::uint8_t> at, const IoRecord& record)
{
    if (!kindFitsType(record))
        throw std::invalid_argument("IO record of a kind that its type does not carry");
    const IoRecordKind kind = ioRecordKind(record);
    const std::size_t payload = payloadSize(record);
    // Both checks come before the first store, so a refused record leaves the span untouched.
    if (at.size() < kRecordHead + payload)
        throw std::invalid_argument("no room for the IO record");
    Cursor c(at.data());
    c.put<std::uint16_t>(static_cast<std::uint16_t>(kind));
    c.put<std::uint16_t>(static_cast<std::uint16_t>(payload));
    std::visit(
        [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, FaceplateIoRecord>) {
                c.put<std::uint16_t>(r.station);
                c.put<std::uint16_t>(static_cast<std::uint16_t>(r.faceplateKind));
                c.put<std::int32_t>(r.blockId);
                c.put<std::int32_t>(r.faceplateStateWord);
            } else {
                c.put<std::int32_t>(r.pointId);
                c.put<std::int32_t>(r.flags);
                // The width written follows the member's type: 4 bytes for float and int32, 2 for
                // int16. Changing the type of `value` in a record therefore changes the wire
                // layout.
                c.put(r.value);
                if constexpr (!std::is_same_v<R, TmIoRecord>)
                    if (carriesAlarmTime(r.kind, r.flags))
                        c.put<std::int32_t>(r.alarmTime);
            }
        },
        record);
    return kRecordHead + payload;
}

void appendIoRecord(Bytes& out, const IoRecord& record)
{
    // Checked before the resize, although writeIoRecord checks again, so that a mismatched kind
    // does not leave `out` longer with no record in the added bytes.
    if (!kindFitsType(record))
        throw std::invalid_argument("IO record of a kind that its type does not carry");
    const std::size_t at = out.size();
    out.resize(at + ioRecordSize(record));
    // The span is taken after the resize, which may move the buffer; only the index `at` stays
    // valid across it.
    writeIoRecord(std::span<std::uint8_t>(out).subspan(at), record);
}

void encodeIoValuePacket(Bytes& out, const IoValuePacket& packet)
{
    IoValuePacketWriter w(out, packet.station);
    for (const IoRecord& r : packet.records)
        w.add(r);
    w.finish();
}

DecodeResult<IoValuePacket> decodeIoValuePacket(ByteView datagram)
{
    return wire::decode<IoValuePacket>([&] {
        const wire::RecordPacketView v = wire::openRecordPacket(datagram, kIoValueFormat);
        // A count larger than the record bytes can hold is refused before anything is reserved.
        if (v.count > v.recordBytes / kMinIoRecordSize)
            wire::refuse(DecodeErrorKind::Truncated, datagram.size(), "record count larger than the record bytes hold");
        IoValuePacket packet;
        packet.station = v.station;
        packet.records.reserve(v.count);
        ByteReader r = v.recordReader();
        for (std::size_t i = 0; i < v.count; ++i)
            packet.records.push_back(readIoRecord(r));
        // A count that is too small is caught here: the uncounted records are left over and the
        // datagram is refused.
        wire::expectEnd(r, "record bytes behind the last counted record");
        return packet;
    });
}

} // namespace dcs::protocol
