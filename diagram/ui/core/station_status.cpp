// Reading the station status memory.
#include "diagram/ui/core/station_status.h"

#include "diagram/model/dovo_doc.h"

namespace dcs::diagram {

namespace {

// Record values by position: 0 station, 1-2 status words, 3 main unit's address number, 4-8 flags,
// 9-10 unused, 11 the count n.
constexpr std::size_t kFixedValues = 15;
constexpr std::size_t kCountAt = 11;

std::int32_t valueAt(ByteView memory, std::size_t index)
{
    return loadLE<std::int32_t>(memory.data() + index * 4);
}

int flag(std::int32_t v) { return v == 1 ? 1 : 0; }

} // namespace

int RefreshStationStatus(CDovoDoc& doc, ByteView memory, int stationCount)
{
    const std::size_t values = memory.size() / 4;
    if (values < 2)
        return 0;
    doc.m_netAAvailable = flag(valueAt(memory, 0));
    doc.m_netBAvailable = flag(valueAt(memory, 1));
    std::size_t at = 2;
    for (int i = 0; i < stationCount; ++i) {
        // The values read of a record (up to its count) must lie inside the memory; where the
        // next record begins follows from the count and is checked by the next turn.
        if (at > values || values - at < kCountAt + 1)
            return 0;
        const std::int32_t station = valueAt(memory, at);
        if (station < 1 || station > 50)
            return 0;
        auto& entry = doc.m_stationStatus[static_cast<std::size_t>(station - 1)];
        entry[0] = valueAt(memory, at + 1);
        entry[1] = valueAt(memory, at + 2);
        entry[2] = valueAt(memory, at + 3) <= 50 ? 1 : 0;
        entry[3] = flag(valueAt(memory, at + 4)); // main unit on network A
        entry[4] = flag(valueAt(memory, at + 5)); // main unit on network B
        entry[5] = flag(valueAt(memory, at + 7)); // partner on network A
        entry[6] = flag(valueAt(memory, at + 8)); // partner on network B
        entry[7] = flag(valueAt(memory, at + 6)); // station online
        const std::int32_t n = valueAt(memory, at + kCountAt);
        if (n < 0)
            return 0;
        at += kFixedValues + 2 * static_cast<std::size_t>(n);
    }
    return 1;
}

SharedMemory OpenStatusMemory()
{
    try {
        if (!SharedMemory::exists(kStatusMemoryName))
            SharedMemory::createOrOpen(kStatusMemoryName, kStatusMemorySize).close();
        return SharedMemory::open(kStatusMemoryName, 0, SharedMemory::Access::ReadOnly);
    } catch (const ShmError&) {
        return SharedMemory{};
    }
}

} // namespace dcs::diagram
