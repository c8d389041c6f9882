// The shared area "DDEOName" that an outside program of the plant fills with the measurements of
// the sixteen pipes (2000 bytes, little-endian float32): values 0 to 15 the dynamic pressures
// (Pa), 16 to 31 the static differences (Pa), 32 to 47 the hot-air and 48 to 63 the mixture
// temperatures (℃); the rest is not read.
#pragma once

#include "combustion/core/guidance_computation.h"
#include "platform/bytes/bytes.h"
#include "platform/shm/shm.h"

#include <cstddef>
#include <span>
#include <string>

namespace dcs::combustion {

inline constexpr const char* kGuidanceAreaName = "DDEOName";
inline constexpr std::size_t kGuidanceAreaSize = 2000;
// The bytes that hold the readings (64 float32).
inline constexpr std::size_t kGuidanceInputBytes = 4 * 4 * kPipeCount;

// The readings in the area's first 256 bytes, widened to double unchanged. Throws ByteError for
// a shorter area.
GuidanceInputs ReadGuidanceInputs(ByteView area);
// Writes readings the way the outside writer does (narrowed to float32); for stand-ins and tests.
// Throws ByteError for a shorter area.
void WriteGuidanceInputs(std::span<std::uint8_t> area, const GuidanceInputs& in);

// The program's end of the area: created or opened for reading and writing and cleared to zero.
class GuidanceArea {
public:
    // Creates or opens the area and sets all its bytes to zero; false (with the reason in
    // `error`) when it cannot be created or mapped.
    bool Open(std::string& error);
    bool isOpen() const { return m_memory.isOpen(); }
    // The readings; all zero while the area is not open.
    GuidanceInputs Read() const;

private:
    SharedMemory m_memory;
};

} // namespace dcs::combustion
