// The input value datagram (`IoInputPacket`, UDP `InputPort` 6600 + station) that the simulator
// links send to a controller (little-endian):
//
//   0 u16 7698, 2 u16 station (low 16 bits), 4 u16 byte count (the size less 8),
//   6 int16 record count, 8 records, then the end word u16 1234.
//
// Record: int16 kind, int16 point number, then float32 for kinds 0 AI, 1 TC, 2 RT (8 bytes) or
// int16 for kind 4 DI (6 bytes); a record of any other kind carries no value (4 bytes).
//
// A packet longer than one datagram travels in pieces of exactly 1000 bytes ended by a shorter
// one (input_pieces.h).
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dcs::protocol {

inline constexpr std::uint16_t kInputPortBase = 6600;
inline constexpr std::uint16_t kIoInputMagic = 7698;
inline constexpr std::uint16_t kIoInputEndWord = 1234;
// The longest packet a controller joins from pieces.
inline constexpr std::size_t kInputPacketLimit = 20000;

inline constexpr std::uint16_t inputPort(std::uint16_t station) { return static_cast<std::uint16_t>(kInputPortBase + station); }

enum class InputKind : std::int16_t { AI = 0, TC = 1, RT = 2, DI = 4 };

struct InputRecord {
    InputKind kind = InputKind::AI; // any other value: a record without a value
    std::int16_t pointNumber = 0;   // the controller widens it with its sign to a point id
    float analogValue = 0;          // AI, TC, RT
    std::int16_t digitalValue = 0;  // DI
    bool operator==(const InputRecord&) const = default;
};

struct IoInputPacket {
    std::uint16_t station = 0;
    std::vector<InputRecord> records;
    bool operator==(const IoInputPacket&) const = default;
};

// Appends the packet with its byte count and end word; throws std::length_error when it does not
// fit the 16-bit fields.
void encodeIoInputPacket(Bytes& out, const IoInputPacket& packet);
// One whole packet (its pieces joined). The byte count and the end word are not read; the record
// count must be 0 or more and its records must lie inside the packet; the bytes behind them (the
// end word) are not read. A packet longer than kInputPacketLimit is refused.
DecodeResult<IoInputPacket> decodeIoInputPacket(ByteView packet);

} // namespace dcs::protocol
