// Reading the station status memory.
#include "diagram/ui/core/station_status.h"

#include "diagram/model/dovo_doc.h"

namespace dcs::diagram {

namespace {

constexpr std::int32_t kMaxDovoStation = 50;

// Only 1 counts as set; a 2, for example, gives 0.
int flag(std::int32_t v) { return v == 1 ? 1 : 0; }

} // namespace

int RefreshStationStatus(CDovoDoc& doc, ByteView memory, int stationCount)
{
    // The size is checked before the header is decoded; a memory too short for it leaves the
    // document unchanged.
    if (memory.size() < protocol::kNetworkStateHeaderSize)
        return 0;
    const protocol::NetworkStateHeader header = protocol::decodeNetworkStateHeader(memory);
    doc.m_netAAvailable = flag(header.networkA);
    doc.m_netBAvailable = flag(header.networkB);
    protocol::NetworkStateWalk walk(memory);
    for (int i = 0; i < stationCount; ++i) {
        const auto b = walk.next();
        // The check comes before the table is indexed, as a station above 50 would have no row. A
        // return of 0 here does not undo the network flags or the rows already filled.
        if (!b || b->station > kMaxDovoStation)
            return 0;
        // The row follows the record's station number, not its place in the walk: a record for
        // station 7 fills row 6 even when it comes first.
        auto& entry = doc.m_stationStatus[static_cast<std::size_t>(b->station - 1)];
        entry[0] = b->word1;
        entry[1] = b->redundancy;
        entry[2] = b->addressNumber <= kMaxDovoStation ? 1 : 0;
        entry[3] = flag(b->networkA); // main unit on network A
        entry[4] = flag(b->networkB); // main unit on network B
        entry[5] = flag(b->partnerNetworkA);
        entry[6] = flag(b->partnerNetworkB);
        entry[7] = flag(b->online);
    }
    return 1;
}

SharedMemory OpenStatusMemory()
{
    try {
        // Creating needs write access, so a missing area is created and closed first, and the
        // object handed out comes from the read-only open below.
        if (!SharedMemory::exists(kStatusMemoryName))
            SharedMemory::createOrOpen(kStatusMemoryName, kStatusMemorySize).close();
        return SharedMemory::open(kStatusMemoryName, 0, SharedMemory::Access::ReadOnly);
    } catch (const ShmError&) {
        return SharedMemory{};
    }
}

} // namespace dcs::diagram
