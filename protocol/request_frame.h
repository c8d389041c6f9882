// The request frame of the simulator links (19 bytes, little-endian): the command frame header
// with any three code letters and two int32 behind it. The controllers take it on their command
// port 6300 + station (IRW, SNP, DRV, ACC; ALA they ignore), the controller manager on its
// request port 6351 with the station number 51 (DLF, RUN):
//
//   0 int32 19, 4 three ASCII code letters, 7 int32 station, 11 int32 first, 15 int32 second.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dcs::protocol {

inline constexpr std::size_t kRequestFrameSize = 19;
// The controller manager is addressed like a controller of this station number.
inline constexpr std::int32_t kManagerStation = 51;
inline constexpr std::uint16_t kManagerPort = 6351;

struct RequestFrame {
    std::string_view code; // exactly three letters
    std::int32_t station = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// Appends the 19 bytes; throws std::invalid_argument for a code that is not three bytes long.
void encodeRequestFrame(Bytes& out, const RequestFrame& frame);

} // namespace dcs::protocol
