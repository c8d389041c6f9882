// The live-value areas that the live-value writer fills and the station programs read (both
// operator stations, the history service, the diagnosis display, the gateways, the management
// data sender), little-endian, records back to back:
//
//   point areas "SharedMapping1".."SharedMapping9" (200000 bytes), one per point kind in the order
//   AI TC RT AO DI DO AM DM TM (IoRecordKind 0..8): u16 record count at 0, then one
//   `SharedPointRecord` per point of the kind's list in the point database, from byte 2:
//     AI TC RT AM (16 bytes): int32 point number, int32 status, float32 value, int32 alarm time;
//     AO (12): point number, status, float32 value;  TM (12): point number, status, int32 time;
//     DI DM (14): point number, status, int16 state, int32 alarm time;  DO (10): without the time.
//   block areas "DeviceName" (50000 bytes), "StepName", "PIDName", "ANMSName", "DGMSName",
//   "DSETPOINTName", "PIDEXName", "ANMSEXName" (200000 bytes), one per block kind 0..7: i16 record
//   count at 0, then 12-byte records from byte 2: int32 station, int32 block number (not read by
//   the stations), int32 live value word.
//
// Readers take only records that lie inside their view: an area holds at most (view - 2) / record
// size records (12499 of 16 bytes, 14285 of 14, 16666 of 12, 19999 of 10 in 200000 bytes; 4166
// block records in 50000).
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/io_value_datagram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace dcs::protocol {

inline constexpr std::size_t kPointAreaCount = 9;
inline constexpr std::size_t kPointAreaSize = 200000;
inline constexpr std::size_t kLiveAreaHeader = 2;
// The names of the point areas, by IoRecordKind 0 (AI) .. 8 (TM).
inline constexpr std::array<const char*, kPointAreaCount> kPointAreaNames = {
    "SharedMapping1", "SharedMapping2", "SharedMapping3", "SharedMapping4", "SharedMapping5",
    "SharedMapping6", "SharedMapping7", "SharedMapping8", "SharedMapping9"};

// The status bits of a point record.
inline constexpr std::int32_t kStatusBad1 = 0x01;
inline constexpr std::int32_t kStatusBad2 = 0x02;
inline constexpr std::int32_t kStatusHigh = 0x04;
inline constexpr std::int32_t kStatusLow = 0x08;
inline constexpr std::int32_t kStatusHighHigh = 0x10;
inline constexpr std::int32_t kStatusLowLow = 0x20;
inline constexpr std::int32_t kStatusAlarmEnabled = 0x40;
inline constexpr std::int32_t kStatusForced1 = 0x80;
inline constexpr std::int32_t kStatusForced2 = 0x100;

// The block kinds of the block areas, in area order, with the type codes of their blocks.
enum class BlockAreaKind : std::uint8_t { Device, Step, PID, ANMS, DGMS, DSETPOINT, PIDEX, ANMSEX };
inline constexpr std::size_t kBlockAreaCount = 8;
inline constexpr std::array<const char*, kBlockAreaCount> kBlockAreaNames = {
    "DeviceName", "StepName", "PIDName", "ANMSName", "DGMSName", "DSETPOINTName", "PIDEXName", "ANMSEXName"};
inline constexpr std::array<std::size_t, kBlockAreaCount> kBlockAreaSizes = {50000,  200000, 200000, 200000,
                                                                             200000, 200000, 200000, 200000};
inline constexpr std::array<int, kBlockAreaCount> kBlockAreaTypeCodes = {93, 61, 55, 56, 57, 59, 99, 100};
inline constexpr std::size_t kBlockRecordSize = 12;

// One point's record. `value` is the analog kinds', `state` the digital kinds' (16 bits stored)
// and TM's time value; `alarmTime` is stored for AI TC RT AM DI DM.
struct SharedPointRecord {
    std::int32_t pointNumber = 0;
    std::int32_t status = 0;
    float value = 0;
    std::int32_t state = 0;
    std::int32_t alarmTime = 0;
    bool operator==(const SharedPointRecord&) const = default;
};

// Bytes of one record of a point kind (AI .. TM); 0 for the faceplate kind.
constexpr std::size_t pointRecordSize(IoRecordKind kind)
{
    switch (kind) {
    case IoRecordKind::AI:
    case IoRecordKind::TC:
    case IoRecordKind::RT:
    case IoRecordKind::AM:
        return 16;
    case IoRecordKind::AO:
    case IoRecordKind::TM:
        return 12;
    case IoRecordKind::DI:
    case IoRecordKind::DM:
        return 14;
    case IoRecordKind::DO:
        return 10;
    default:
        return 0;
    }
}

// Records of a kind that an area of `bytes` holds.
constexpr std::size_t areaCapacity(std::size_t recordSize, std::size_t bytes)
{
    return recordSize == 0 || bytes < kLiveAreaHeader ? 0 : (bytes - kLiveAreaHeader) / recordSize;
}

// The records of one point area's view.
class PointAreaReader {
public:
    PointAreaReader(IoRecordKind kind, ByteView area)
        : m_kind(kind), m_area(area), m_size(pointRecordSize(kind)), m_capacity(areaCapacity(m_size, area.size()))
    {
    }
    // The records the view holds, whatever the stored count says.
    std::size_t capacity() const { return m_capacity; }
    // The stored count (0 when the view is shorter than it).
    std::uint16_t count() const;
    // The stored count read as the signed 16 bits its writer may have meant.
    std::int16_t storedCount() const { return static_cast<std::int16_t>(count()); }
    // Record i < capacity(); all zero beyond it.
    SharedPointRecord at(std::size_t i) const;

private:
    IoRecordKind m_kind;
    ByteView m_area;
    std::size_t m_size;
    std::size_t m_capacity;
};

// Writes record i of a point area; throws std::invalid_argument when it lies beyond the area.
void writePointRecord(std::span<std::uint8_t> area, IoRecordKind kind, std::size_t i, const SharedPointRecord& r);
void writeAreaCount(std::span<std::uint8_t> area, std::uint16_t count);

struct BlockAreaRecord {
    std::int32_t station = 0;
    std::int32_t blockNumber = 0;
    std::int32_t value = 0;
    bool operator==(const BlockAreaRecord&) const = default;
};

// The records of one block area's view.
class BlockAreaReader {
public:
    explicit BlockAreaReader(ByteView area) : m_area(area), m_capacity(areaCapacity(kBlockRecordSize, area.size())) {}
    std::size_t capacity() const { return m_capacity; }
    // The stored count as written (signed 16 bits; 0 when the view is shorter than it).
    std::int16_t storedCount() const;
    // The records to take: the stored count, at least 0 and at most capacity().
    std::size_t count() const;
    // The live value word of record i < capacity(); 0 beyond it.
    std::int32_t value(std::size_t i) const;
    BlockAreaRecord at(std::size_t i) const;

private:
    ByteView m_area;
    std::size_t m_capacity;
};

void writeBlockRecord(std::span<std::uint8_t> area, std::size_t i, const BlockAreaRecord& r);

} // namespace dcs::protocol
