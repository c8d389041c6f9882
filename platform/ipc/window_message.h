// Messages between the windows of the programs: a registered message (its name and two integers)
// or a copy-data message (a four-character tag and the copied bytes), and the datagram that
// carries one from program to program.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dcs::ipc {

struct WindowMessage {
    std::string name; // the registered name ("NSGetData"), kCopyData or kActivate
    std::int64_t wParam = 0;
    std::int64_t lParam = 0; // a copy-data message: its tag
    Bytes data;              // a copy-data message: the copied bytes
    friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

// The name of copy-data messages.
inline constexpr std::string_view kCopyData = "WM_COPYDATA";
// Asks a program's main window to come to the front; wParam is a ShowMode.
inline constexpr std::string_view kActivate = "WM_ACTIVATE";

// Hidden: the window stays hidden and is activated (a background program's second start).
enum class ShowMode : int { Foreground = 0, Maximized = 1, Restored = 2, Hidden = 3 };

inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr std::size_t kMaxDataLength = 65536;
// Magic, name length, name, two integers, data length, data.
inline constexpr std::size_t kMaxDatagram = 4 + 1 + kMaxNameLength + 8 + 8 + 4 + kMaxDataLength;

// The tag of a copy-data message from its four characters ("LR77"), the first in the lowest byte.
constexpr std::uint32_t copyDataTag(std::string_view fourChars)
{
    std::uint32_t tag = 0;
    for (std::size_t i = 0; i < 4 && i < fourChars.size(); ++i)
        tag |= static_cast<std::uint32_t>(static_cast<unsigned char>(fourChars[i])) << (8 * i);
    return tag;
}

WindowMessage copyDataMessage(std::uint32_t tag, Bytes data);
// True for a copy-data message of that tag.
bool isCopyData(const WindowMessage& message, std::uint32_t tag);
WindowMessage activateMessage(ShowMode mode);
// The show mode an activation message asks for; Foreground for a value it does not know.
ShowMode showModeOf(const WindowMessage& activation);

// A message that cannot be sent (encodeMessage) or a datagram that is not a message (decodeMessage).
class MessageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The datagram, little-endian: "DCWM", u8 name length (1..255), the name (no control
// characters), i64 wParam, i64 lParam, u32 data length (at most kMaxDataLength), the data;
// nothing after it.
Bytes encodeMessage(const WindowMessage& message);
WindowMessage decodeMessage(ByteView datagram);

} // namespace dcs::ipc
