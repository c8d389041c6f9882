// Little-endian fields appended to and read from the units of the history files.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>

namespace dcs::history {

// Room for n more bytes at the end of a unit being encoded (one resize for a whole record).
inline std::uint8_t* grow(Bytes& out, std::size_t n)
{
    const std::size_t at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

template <class T>
inline void appendLE(Bytes& out, T value)
{
    storeLE<T>(grow(out, sizeof(T)), value);
}

// The byte of a digital value in the files: "1" or "0".
inline constexpr std::uint8_t kDigitalOne = 0x31;
inline constexpr std::uint8_t kDigitalZero = 0x30;

inline bool isDigitalByte(std::uint8_t b) { return b == kDigitalOne || b == kDigitalZero; }

} // namespace dcs::history
