// The management datagram "MIS" that Dorvane sends to the management information system, one per
// piece of a live-value area, little-endian, no gaps:
//
//   0 "MIS" (no terminator), 3 four bytes: the numbers of the destination address in text order,
//   7 int16 area 0..8 (the live-value kinds AI TC RT AO DI DO AM DM TM), 9 int16 length of the
//   records in bytes (count x record size), 11 int16 record count, 13 the records:
//     analog areas (AI TC RT AO AM), 6 bytes: int16 point number, float32 value;
//     digital areas (DI DO DM TM), 3 bytes: int16 point number, one byte 1 (set) or 0.
//
// A full datagram carries 83 analog or 166 digital records (511 bytes); the last of an area the
// rest, possibly none (13 bytes).
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dcs::protocol {

inline constexpr std::size_t kManagementHeaderSize = 13;
inline constexpr std::size_t kManagementAnalogRecordSize = 6;
inline constexpr std::size_t kManagementDigitalRecordSize = 3;
inline constexpr std::size_t kManagementAnalogPerDatagram = 83;
inline constexpr std::size_t kManagementDigitalPerDatagram = 166;
inline constexpr std::size_t kManagementDatagramLimit = 511;
inline constexpr std::int16_t kManagementAreaCount = 9;

// True for the areas sent as digital records (DI, DO, DM, TM).
constexpr bool isDigitalManagementArea(int area) { return area == 4 || area == 5 || area == 7 || area == 8; }
constexpr std::size_t managementRecordSize(int area)
{
    return isDigitalManagementArea(area) ? kManagementDigitalRecordSize : kManagementAnalogRecordSize;
}
constexpr std::size_t managementRecordsPerDatagram(int area)
{
    return isDigitalManagementArea(area) ? kManagementDigitalPerDatagram : kManagementAnalogPerDatagram;
}

// One record: `value` in analog areas, `state` (0 or 1) in digital ones.
struct ManagementRecord {
    std::int16_t pointNumber = 0;
    float value = 0;
    std::uint8_t state = 0;
    bool operator==(const ManagementRecord&) const = default;
};

struct ManagementInfoDatagram {
    std::array<std::uint8_t, 4> address{};
    std::int16_t area = 0;
    std::vector<ManagementRecord> records;
    bool operator==(const ManagementInfoDatagram&) const = default;
};

// Throws std::invalid_argument for an area outside 0..8 or more records than one datagram holds.
void encodeManagementInfo(Bytes& out, const ManagementInfoDatagram& datagram);
// Refuses a wrong magic, an area outside 0..8, a length that is not count x record size, a count
// beyond one datagram's, and bytes missing or left over.
DecodeResult<ManagementInfoDatagram> decodeManagementInfo(ByteView datagram);

} // namespace dcs::protocol
