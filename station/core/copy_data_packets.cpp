// Applying the "LR77" and "MR77" packets.
#include "station/core/copy_data_packets.h"

#include <array>
#include <span>
#include <type_traits>

namespace dcs::station {

namespace {

// One stored field an "LR77" packet changes: the field's number in its record's stored order
// (from 1) and where its value stands in the packet; a field marked `one` is set to 1 and its
// packet bytes are not read.
struct FieldUpdate {
    // The offset counts from the packet's first byte, so {19, 9} puts the bytes from 19 on into
    // field 9. The width is not stored: it follows from the type of the record's field.
    std::uint16_t offset;
    std::uint8_t field;
    bool one = false;
};

// The number fills bytes 15 to 18, so field values start at 19, the lowest offset in the tables
// below.
constexpr std::size_t kKindOffset = 11;
constexpr std::size_t kNumberOffset = 15;

// AI, RT and TC share this table, so the numbered fields must stand at the same places in all
// three record types. The last value starts at 131 and takes 4 bytes, which gives the 135 bytes
// demanded in kPacketBytes; a new entry must keep the two in step.
constexpr std::array<FieldUpdate, 18> kAnalogInputFields = {{
    {19, 9},   {23, 10},  {27, 11, true}, {31, 14}, {39, 17}, {47, 18}, {55, 21}, {63, 22}, {67, 23},
    {71, 24},  {79, 25},  {87, 26},       {95, 27}, {103, 28}, {111, 29}, {119, 32, true}, {123, 33}, {131, 35},
}};
constexpr std::array<FieldUpdate, 8> kAoFields = {{
    {19, 9}, {23, 10, true}, {27, 13}, {35, 15}, {43, 16}, {51, 17}, {59, 18}, {63, 19},
}};
constexpr std::array<FieldUpdate, 7> kDiFields = {{
    {19, 9}, {23, 10, true}, {27, 14}, {31, 18}, {35, 19}, {39, 22, true}, {43, 24},
}};
constexpr std::array<FieldUpdate, 5> kDoFields = {{{19, 9}, {23, 10, true}, {27, 13}, {31, 17}, {35, 18}}};
constexpr std::array<FieldUpdate, 11> kAmFields = {{
    {19, 11}, {27, 13}, {35, 14}, {39, 15}, {43, 16}, {51, 17}, {59, 18}, {67, 19}, {75, 20}, {83, 23, true}, {87, 24},
}};
constexpr std::array<FieldUpdate, 5> kDmFields = {{{19, 8}, {23, 12}, {27, 13}, {31, 16, true}, {35, 18}}};
constexpr std::array<FieldUpdate, 4> kTmFields = {{{19, 6}, {23, 9}, {27, 10}, {31, 11}}};

// The packet's kinds: 0 AI, 1 RT, 2 TC, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM.
constexpr std::array<std::size_t, 9> kPacketBytes = {135, 135, 135, 67, 47, 39, 95, 39, 35};

// Does no bounds check of its own: the caller must have checked the packet against the size of its
// kind.
template <class Record>
PacketResult applyFields(const CTypedObList<Record>& list, std::int32_t number, std::span<const FieldUpdate> updates,
                         ByteView packet)
{
    Record* r = findPoint(list, number);
    if (!r)
        return PacketResult::NoSuchPoint;
    // Raised before the comparison, so the first field visited is number 1. A field inserted in a
    // record's visiting order shifts the later numbers and makes the tables hit the wrong fields.
    unsigned k = 0;
    r->forEachField([&](const char*, auto& field) {
        ++k;
        using T = std::remove_reference_t<decltype(field)>;
        for (const FieldUpdate& u : updates) {
            if (u.field != k)
                continue;
            // The field's own type picks a 4-byte or an 8-byte load. `one` works for int32 fields
            // only, and a listed field of another type stays as it was.
            if constexpr (std::is_same_v<T, std::int32_t>)
                field = u.one ? 1 : loadLE<std::int32_t>(packet.data() + u.offset);
            else if constexpr (std::is_same_v<T, double>)
                field = loadLE<double>(packet.data() + u.offset);
        }
    });
    return PacketResult::Applied;
}

// Takes the live-value order, in which 1 is TC and 2 is RT, not the packet order of "LR77". Kinds
// 3, 5 and 8 are refused.
bool acknowledgeable(std::int32_t kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 7;
}

void acknowledge(StationPoints& points, std::int32_t kind, std::int32_t number)
{
    // Tested before the cast, so a negative or too large kind from a packet never becomes a
    // PointKind.
    if (!acknowledgeable(kind))
        return;
    if (StationPoint* p = points.Find(static_cast<PointKind>(kind), number))
        p->live.alarmAcknowledged = 1;
}

} // namespace

std::size_t PointUpdateBytes(std::int32_t packetKind)
{
    // The sign is tested first because a negative kind would turn into a huge index when cast.
    return packetKind < 0 || packetKind >= static_cast<std::int32_t>(kPacketBytes.size())
               ? 0
               : kPacketBytes[static_cast<std::size_t>(packetKind)];
}

PacketResult ApplyPointUpdate(PointDatabase& db, ByteView packet)
{
    // Kind and number end at byte 19, so this must hold before either is loaded.
    if (packet.size() < kNumberOffset + 4 || packet.size() > kPointUpdateMaxBytes)
        return PacketResult::Ignored;
    const std::int32_t kind = loadLE<std::int32_t>(packet.data() + kKindOffset);
    const std::size_t needed = PointUpdateBytes(kind);
    // A packet longer than its kind needs is accepted up to the general bound, and the extra bytes
    // are not read.
    if (needed == 0 || packet.size() < needed)
        return PacketResult::Ignored;
    const std::int32_t number = loadLE<std::int32_t>(packet.data() + kNumberOffset);
    switch (kind) {
    case 0:
        return applyFields(db.listDataAI, number, kAnalogInputFields, packet);
    case 1:
        return applyFields(db.listDataRT, number, kAnalogInputFields, packet);
    case 2:
        return applyFields(db.listDataTC, number, kAnalogInputFields, packet);
    case 3:
        return applyFields(db.listDataAO, number, kAoFields, packet);
    case 4:
        return applyFields(db.listDataDI, number, kDiFields, packet);
    case 5:
        return applyFields(db.listDataDO, number, kDoFields, packet);
    case 6:
        return applyFields(db.listDataAM, number, kAmFields, packet);
    case 7:
        return applyFields(db.listDataDM, number, kDmFields, packet);
    // Only kind 8 gets here, since the size test above has turned away everything outside 0 to 8.
    default:
        return applyFields(db.listDataTM, number, kTmFields, packet);
    }
}

PacketResult ApplyAlarmAcknowledgement(StationPoints& points, ByteView packet)
{
    constexpr std::size_t kModeOffset = 7, kCountOffset = 11, kEntries = 15, kEntryBytes = 6;
    // 11 bytes are just enough for the mode at 7 to 10; each mode then tests the length it needs
    // itself.
    if (packet.size() < kCountOffset || packet.size() > kAcknowledgeMaxBytes)
        return PacketResult::Ignored;
    const std::int32_t mode = loadLE<std::int32_t>(packet.data() + kModeOffset);
    if (mode == 0) {
        if (packet.size() < kEntries + 4)
            return PacketResult::Ignored;
        acknowledge(points, loadLE<std::int16_t>(packet.data() + kEntries),
                    loadLE<std::int16_t>(packet.data() + kEntries + 2));
    } else if (mode == -1) {
        if (packet.size() < kEntries)
            return PacketResult::Ignored;
        const std::int32_t count = loadLE<std::int32_t>(packet.data() + kCountOffset);
        // The count is bounded before it is multiplied. Two entries need 15 + 2 * 6 = 27 bytes.
        // The whole length is checked before the first mark, so a short packet marks nothing.
        if (count < 0 || count > kAcknowledgeMaxEntries ||
            packet.size() < kEntries + static_cast<std::size_t>(count) * kEntryBytes)
            return PacketResult::Ignored;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            const std::uint8_t* e = packet.data() + kEntries + i * kEntryBytes;
            acknowledge(points, loadLE<std::int16_t>(e), loadLE<std::int16_t>(e + 2));
        }
    }
    // Also the result when no point had the number or the mode is neither 0 nor -1, so it does not
    // prove that a point was marked.
    return PacketResult::Applied;
}

} // namespace dcs::station
