// Reading and clearing the shared area of the measurements.
#include "combustion/core/guidance_area.h"

#include <algorithm>

namespace dcs::combustion {

namespace {

// The four arrays in the area's order.
template <class Inputs>
auto arraysOf(Inputs& in)
{
    // Reading and writing both walk this list, so their byte order cannot drift apart. Const
    // inputs give pointers to const arrays.
    return std::array{&in.Pd, &in.Ps, &in.Th, &in.Tm};
}

void checkSize(std::size_t size)
{
    // Four arrays of sixteen 4-byte floats make 256 bytes. A larger area passes, and its rest is
    // ignored.
    if (size < kGuidanceInputBytes)
        throw ByteError("guidance area of " + std::to_string(size) + " bytes, 256 needed", size);
}

} // namespace

GuidanceInputs ReadGuidanceInputs(ByteView area)
{
    checkSize(area.size());
    GuidanceInputs in;
    const std::uint8_t* p = area.data();
    for (PipeValues* values : arraysOf(in))
        for (double& v : *values) {
            // Each float widens to a double. The second array starts at byte 64, the third at 128.
            v = loadLE<float>(p);
            p += 4;
        }
    return in;
}

void WriteGuidanceInputs(std::span<std::uint8_t> area, const GuidanceInputs& in)
{
    checkSize(area.size());
    std::uint8_t* p = area.data();
    for (const PipeValues* values : arraysOf(in))
        for (const double v : *values) {
            // Narrows to float, so a value read back may differ slightly from the double given.
            storeLE<float>(p, static_cast<float>(v));
            p += 4;
        }
}

bool GuidanceArea::Open(std::string& error)
{
    try {
        m_memory = SharedMemory::createOrOpen(kGuidanceAreaName, kGuidanceAreaSize);
    } catch (const ShmError& e) {
        error = e.what();
        return false;
    }
    // An area that already existed may hold old readings; they are wiped too.
    std::fill(m_memory.data(), m_memory.data() + kGuidanceAreaSize, std::uint8_t{0});
    return true;
}

GuidanceInputs GuidanceArea::Read() const
{
    // Without an open area the caller gets default inputs rather than a ByteError.
    if (!isOpen())
        return {};
    return ReadGuidanceInputs(ByteView(m_memory.data(), m_memory.size()));
}

} // namespace dcs::combustion
