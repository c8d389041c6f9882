// Encoding and checked decoding of window-message datagrams.
#include "platform/ipc/window_message.h"

#include <algorithm>

namespace dcs::ipc {

namespace {

constexpr std::string_view kMagic = "DCWM";

// Encoder and decoder share this check, so a name that can be sent is also accepted on arrival.
void checkName(std::string_view name)
{
    if (name.empty())
        throw MessageError("message without a name");
    if (name.size() > kMaxNameLength)
        throw MessageError("message name longer than 255 bytes");
    // Where char is signed, a byte from 0x80 up is negative and would count as a control character
    // without the cast, refusing UTF-8 names.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        throw MessageError("message name with a control character");
}

} // namespace

WindowMessage copyDataMessage(std::uint32_t tag, Bytes data)
{
    // Widening from unsigned keeps the tag positive: 0xFFFFFFFF becomes 4294967295, not -1.
    // isCopyData widens the same way.
    return WindowMessage{std::string(kCopyData), 0, static_cast<std::int64_t>(tag), std::move(data)};
}

bool isCopyData(const WindowMessage& message, std::uint32_t tag)
{
    return message.name == kCopyData && message.lParam == static_cast<std::int64_t>(tag);
}

WindowMessage activateMessage(ShowMode mode)
{
    return WindowMessage{std::string(kActivate), static_cast<std::int64_t>(mode), 0, {}};
}

ShowMode showModeOf(const WindowMessage& activation)
{
    // The name is not looked at, so the caller must know that this is an activation. The whole
    // 64-bit value is compared: 4294967297 is Foreground, not cut down to 1.
    switch (activation.wParam) {
    case static_cast<int>(ShowMode::Maximized):
        return ShowMode::Maximized;
    case static_cast<int>(ShowMode::Restored):
        return ShowMode::Restored;
    case static_cast<int>(ShowMode::Hidden):
        return ShowMode::Hidden;
    default:
        return ShowMode::Foreground;
    }
}

Bytes encodeMessage(const WindowMessage& message)
{
    // Both checks come before any writing because the casts below would cut a length that is too
    // large: 256 would go out as 0.
    checkName(message.name);
    if (message.data.size() > kMaxDataLength)
        throw MessageError("message data longer than " + std::to_string(kMaxDataLength) + " bytes");
    ByteWriter w;
    w.bytes(kMagic);
    w.u8(static_cast<std::uint8_t>(message.name.size()));
    w.bytes(message.name);
    w.i64(message.wParam);
    w.i64(message.lParam);
    w.u32(static_cast<std::uint32_t>(message.data.size()));
    w.bytes(message.data);
    return w.take();
}

WindowMessage decodeMessage(ByteView datagram)
{
    ByteReader r(datagram);
    try {
        if (r.str(kMagic.size()) != kMagic)
            throw MessageError("not a window message");
        WindowMessage m;
        const std::size_t nameLength = r.u8();
        m.name = r.str(nameLength);
        // A length byte of 0 is refused here, as an empty name.
        checkName(m.name);
        m.wParam = r.i64();
        m.lParam = r.i64();
        const std::uint32_t dataLength = r.u32();
        if (dataLength > kMaxDataLength)
            throw MessageError("message data longer than " + std::to_string(kMaxDataLength) + " bytes");
        // Equality refuses missing bytes and trailing ones alike: with 2 bytes left, a length of 3
        // or of 1 fails. After it the read below cannot run short.
        if (dataLength != r.remaining())
            throw MessageError("message data length " + std::to_string(dataLength) + " but " +
                               std::to_string(r.remaining()) + " bytes follow");
        const ByteView data = r.bytes(dataLength);
        // The view points into the caller's datagram, so the bytes are copied for the message to
        // outlive it.
        m.data.assign(data.begin(), data.end());
        return m;
    } catch (const ByteError& e) {
        // Callers such as WindowClass::receive catch only MessageError, so a reader error must not
        // leave as a ByteError.
        throw MessageError(std::string("window message cut short: ") + e.what());
    }
}

} // namespace dcs::ipc
