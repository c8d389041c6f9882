// The IO value datagram (`IoValuePacket`, UDP `IoValuePort` 2666) and its records (`IoRecord`):
// the value and status of every point of a station and the state word of every faceplate block.
// The Nexlo exchange datagram (nexlo_datagram.h) carries the same records in the same frame.
//
//   0 u16 7678, 2 u16 station (low 16 bits), 4 u16 R + 6, 6 u16 record count,
//   8 R bytes of records {u16 kind, u16 payload size, payload}, 8 + R u16 1424.
//
// Payloads by kind: AI TC RT AM (0 1 2 6): int32 pointId, int32 flags, float32 value, and int32
// alarmTime when flags has the alarm bit 0x40 (12 or 16 bytes); AO (3): the same without the
// alarm time (12); DI DM (4 7): int32 pointId, int32 flags, int16 value, [int32 alarmTime] (10 or
// 14); DO (5): without the alarm time (10); TM (8): int32 pointId, int32 flags, int32 value (12);
// faceplate block (9): u16 station, u16 FaceplateKind, int32 block id, int32 state word (12).
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"
#include "protocol/record_packet.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace dcs::protocol {

inline constexpr std::uint16_t kIoValuePort = 2666;
inline constexpr std::uint16_t kIoValueMagic = 7678;
inline constexpr std::uint16_t kIoValueTrailer = 1424;
inline constexpr RecordPacketFormat kIoValueFormat{kIoValueMagic, kIoValueTrailer, 6};
// The flags bit that puts an alarm time behind the value of the point kinds with alarms.
inline constexpr std::int32_t kIoAlarmBit = 0x40;

enum class IoRecordKind : std::uint16_t { AI = 0, TC = 1, RT = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8, Faceplate = 9 };

// The faceplate block kinds, in the order the IO value pass sends them.
enum class FaceplateKind : std::uint16_t { DEVICE = 0, STEPCTL = 1, PID = 2, ANMS = 3, DGMS = 4, DSETPOINT = 5 };

// Kinds AI, TC, RT, AO and AM. `alarmTime` (seconds since 1970) travels exactly when the kind has
// alarms (not AO) and `flags` has kIoAlarmBit; otherwise it is neither written nor read (0).
struct AnalogIoRecord {
    IoRecordKind kind = IoRecordKind::AI;
    std::int32_t pointId = 0;
    std::int32_t flags = 0;
    float value = 0;
    std::int32_t alarmTime = 0;
    bool operator==(const AnalogIoRecord&) const = default;
};

// Kinds DI, DO and DM: the low 16 bits of the value; the alarm time as above (not DO).
struct DigitalIoRecord {
    IoRecordKind kind = IoRecordKind::DI;
    std::int32_t pointId = 0;
    std::int32_t flags = 0;
    std::int16_t value = 0;
    std::int32_t alarmTime = 0;
    bool operator==(const DigitalIoRecord&) const = default;
};

// Kind TM.
struct TmIoRecord {
    std::int32_t pointId = 0;
    std::int32_t flags = 0;
    std::int32_t value = 0;
    bool operator==(const TmIoRecord&) const = default;
};

// Kind 9: one faceplate block; the state word is the first word of the block's runtime record.
struct FaceplateIoRecord {
    std::uint16_t station = 0;
    FaceplateKind faceplateKind = FaceplateKind::DEVICE;
    std::int32_t blockId = 0;
    std::int32_t faceplateStateWord = 0;
    bool operator==(const FaceplateIoRecord&) const = default;
};

using IoRecord = std::variant<AnalogIoRecord, DigitalIoRecord, TmIoRecord, FaceplateIoRecord>;

IoRecordKind ioRecordKind(const IoRecord& record);

// Bytes of the record on the wire, its four head bytes included (14 to 20).
std::size_t ioRecordSize(const IoRecord& record);
// Writes the record at the start of `at` (which must hold ioRecordSize bytes) and returns its size.
// Throws std::invalid_argument for a record whose kind does not belong to its type, or a span
// too short for it.
std::size_t writeIoRecord(std::span<std::uint8_t> at, const IoRecord& record);
void appendIoRecord(Bytes& out, const IoRecord& record);

struct IoValuePacket {
    std::uint16_t station = 0;
    std::vector<IoRecord> records;
    bool operator==(const IoValuePacket&) const = default;
};

// Builds one IoValuePacket (or NexloPacket) at the end of a caller's buffer: the builder of a
// pass adds records and closes the datagram when its rule says so.
class IoValuePacketWriter {
public:
    IoValuePacketWriter(Bytes& out, std::uint16_t station) : m_packet(out, kIoValueFormat, station) {}
    void add(const IoRecord& record)
    {
        appendIoRecord(m_packet.buffer(), record);
        m_packet.counted();
    }
    std::size_t recordBytes() const { return m_packet.recordBytes(); }
    std::size_t recordCount() const { return m_packet.recordCount(); }
    void finish() { m_packet.finish(); }

private:
    RecordPacketWriter m_packet;
};

// Appends the whole datagram to `out`.
void encodeIoValuePacket(Bytes& out, const IoValuePacket& packet);
// One received datagram: frame, every record's size against its kind and flags, and the record
// count against the record bytes are checked.
DecodeResult<IoValuePacket> decodeIoValuePacket(ByteView datagram);

} // namespace dcs::protocol
