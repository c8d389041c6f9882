// The copy-data packets that other programs send the operator stations' main frames, applied to
// the station's points (little-endian, unaligned):
//
//   "LR77" point record: bytes 0..10 not read; 11 int32 point kind in the packet's own order
//     (0 AI, 1 RT, 2 TC, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM); 15 int32 point number; from 19 the
//     stored fields of that kind that change, each into the first record of that number in the
//     kind's list of the point database (the station not compared). A packet holds 135 bytes for
//     AI RT TC, 67 for AO, 47 for DI, 39 for DO and DM, 95 for AM, 35 for TM, and at most 1000.
//   "MR77" alarm acknowledgement: 7 int32 mode; mode 0: one point, 15 int16 kind (live-value
//     order), 17 int16 number; mode -1: 11 int32 count (at most 1000), from 15 that many entries
//     of three int16 {kind, number, not read}; at most 12000 bytes. The alarm-acknowledged flag of
//     the first point of that kind and number goes to 1 for the kinds AI TC RT DI AM DM; other
//     kinds and modes mark nothing.
//
// A packet shorter than its content, longer than its bound or of a kind that does not exist is
// ignored as a whole: nothing of it is applied.
#pragma once

#include "platform/bytes/bytes.h"
#include "pointdb/point_database.h"
#include "station/core/station_points.h"

#include <cstddef>
#include <cstdint>

namespace dcs::station {

inline constexpr std::size_t kPointUpdateMaxBytes = 1000;
inline constexpr std::size_t kAcknowledgeMaxBytes = 12000;
inline constexpr std::int32_t kAcknowledgeMaxEntries = 1000;

enum class PacketResult {
    Applied,     // "LR77": the record changed; "MR77": the points marked (the blinking objects are redrawn)
    NoSuchPoint, // "LR77": no record of that kind has the number
    Ignored,     // malformed: short, too long, an unknown kind, a count out of bounds
};

// The bytes an "LR77" packet of that kind (packet order) takes; 0 for a kind that does not exist.
std::size_t PointUpdateBytes(std::int32_t packetKind);

// "LR77" (`CMainFrame::ApplyPointUpdate`).
PacketResult ApplyPointUpdate(PointDatabase& db, ByteView packet);

// "MR77".
PacketResult ApplyAlarmAcknowledgement(StationPoints& points, ByteView packet);

} // namespace dcs::station
