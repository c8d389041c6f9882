// The command frame (`CommandFrame`) on a controller's command port (TCP `CommandPort`, 6300 +
// station), the layout common to all codes (little-endian, unaligned):
//
//   0 int32 total length of the frame (these four bytes included), 4 three ASCII code letters,
//   7 int32 station number, 11 the fields of the code (commands.h).
//
// Frames follow each other on a connection without other delimiters. A controller takes frames
// of 11 to 10000 bytes; the bytes behind a code's fields are not read.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/commands.h"
#include "protocol/decode_result.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dcs::protocol {

inline constexpr std::uint16_t kCommandPortBase = 6300;
inline constexpr std::size_t kFrameHeaderSize = 11;
inline constexpr std::size_t kMaxFrameLength = 10000;

inline constexpr std::uint16_t commandPort(std::uint16_t station)
{
    return static_cast<std::uint16_t>(kCommandPortBase + station);
}

// The length of the frame that begins `stream` (which may hold more or less than that frame):
// Truncated while fewer than four bytes are there; a length outside 11..10000 is refused (the
// stream is then out of step for good).
DecodeResult<std::size_t> frameLength(ByteView stream);

// What every frame holds, whatever its code.
struct FrameHeader {
    std::string_view code; // the three letters, a view into the frame
    std::int32_t station = 0;
};

// The header of one whole frame (`frame` is exactly the bytes its length field gives).
DecodeResult<FrameHeader> decodeFrameHeader(ByteView frame);

struct CommandFrame {
    std::int32_t station = 0;
    Command command;
    // Bytes behind the code's fields (a view into the decoded frame); sent as they stand.
    ByteView trailing;

    friend bool operator==(const CommandFrame& a, const CommandFrame& b)
    {
        return a.station == b.station && a.command == b.command && std::ranges::equal(a.trailing, b.trailing);
    }
};

// Appends the whole frame. Throws std::length_error for a frame above kMaxFrameLength and
// std::invalid_argument for an MDC whose point kind has no value width.
void encodeCommandFrame(Bytes& out, const CommandFrame& frame);
// One whole frame: its length field must equal its size, its code must be one of CommandCode, and
// its fields must lie inside it (an ACK's records too). The views in the result point into `frame`.
DecodeResult<CommandFrame> decodeCommandFrame(ByteView frame);

} // namespace dcs::protocol
