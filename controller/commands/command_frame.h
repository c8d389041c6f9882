// One command frame as it arrives on the command port: int32 total length (the four length bytes
// included), three ASCII code letters, int32 station number, then the command's fields at fixed
// offsets. Little-endian, unaligned. The frame format is shared with every client and never
// changes; reading a field beyond the frame's length throws ByteError.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dcs::controller {

inline constexpr std::size_t kFrameLengthOffset = 0;
inline constexpr std::size_t kFrameCodeOffset = 4;
inline constexpr std::size_t kFrameStationOffset = 7;
// Length, code and station: what every frame holds.
inline constexpr std::size_t kFrameHeaderSize = 11;

class CommandFrame {
public:
    // `bytes` is one whole frame of at least kFrameHeaderSize bytes; `connection` names the
    // connection it came from (0 when none).
    explicit CommandFrame(ByteView bytes, std::uint32_t connection = 0) : m_bytes(bytes), m_connection(connection)
    {
        if (bytes.size() < kFrameHeaderSize)
            throw ByteError("command frame shorter than its header", bytes.size());
    }

    ByteView bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }
    std::string_view code() const
    {
        return {reinterpret_cast<const char*>(m_bytes.data() + kFrameCodeOffset), 3};
    }
    std::int32_t station() const { return i32(kFrameStationOffset); }
    std::uint32_t connection() const { return m_connection; }

    bool has(std::size_t offset, std::size_t width) const
    {
        return offset <= m_bytes.size() && width <= m_bytes.size() - offset;
    }
    std::int32_t i32(std::size_t offset) const { return read<std::int32_t>(offset); }
    double f64(std::size_t offset) const { return read<double>(offset); }
    // The bytes from `offset` to the end of the frame (empty when the frame ends before).
    ByteView tail(std::size_t offset) const
    {
        return offset < m_bytes.size() ? m_bytes.subspan(offset) : ByteView{};
    }

private:
    template <class T>
    T read(std::size_t offset) const
    {
        if (!has(offset, sizeof(T)))
            throw ByteError("command field beyond the frame", offset);
        return loadLE<T>(m_bytes.data() + offset);
    }

    ByteView m_bytes;
    std::uint32_t m_connection;
};

// Codes that the command port queues while the controller is frozen: run and freeze, snapshot,
// initial condition, and block monitoring on and off.
inline bool passesWhileFrozen(std::string_view code)
{
    return code == "DRV" || code == "SNP" || code == "IRW" || code == "STR" || code == "STP";
}

} // namespace dcs::controller
