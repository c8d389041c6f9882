// Opening the live-value areas.
#include "station/core/live_value_views.h"

#include "protocol/network_state_area.h"

#include <algorithm>

namespace dcs::station {

namespace {

// What a view that failed reads: zeros, as many as the largest view.
const Bytes& zeros()
{
    // Built once and kept until the program ends, so views handed out after a failure stay valid.
    static const Bytes z(protocol::kPointAreaSize, 0);
    return z;
}

} // namespace

ByteView LiveValueViews::open(SharedMemory& area, const char* name, std::size_t fullSize, std::size_t viewSize)
{
    // Capped so that the fallback below can always supply a view of this size from the zeros.
    viewSize = std::min(viewSize, zeros().size());
    try {
        if (!SharedMemory::exists(name))
            SharedMemory::createOrOpen(name, fullSize).close();
        area = SharedMemory::open(name, viewSize, SharedMemory::Access::ReadOnly);
        return ByteView(area.data(), viewSize);
    } catch (const ShmError&) {
        // Closed so that the Mapped queries report false while the view still reads as zeros.
        area.close();
        ++m_failed;
        return ByteView(zeros()).first(viewSize);
    }
}

void LiveValueViews::Open(const LiveValueViewSizes& sizes)
{
    // Lets Open be called again: old mappings are dropped and the failure count starts from 0.
    Close();
    for (std::size_t k = 0; k < protocol::kPointAreaCount; ++k)
        m_pointViews[k] =
            open(m_points[k], protocol::kPointAreaNames[k], protocol::kPointAreaSize, protocol::kPointAreaSize);
    m_networkView = open(m_network, protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize,
                         sizes.networkState);
    for (std::size_t k = 0; k < protocol::kBlockAreaCount; ++k)
        m_blockViews[k] =
            open(m_blocks[k], protocol::kBlockAreaNames[k], protocol::kBlockAreaSizes[k], sizes.blockAreas[k]);
}

void LiveValueViews::Close()
{
    for (auto& a : m_points)
        a.close();
    m_network.close();
    for (auto& a : m_blocks)
        a.close();
    // The views point into the mappings just closed, so they are emptied along with them.
    const ByteView none;
    m_pointViews.fill(none);
    m_networkView = none;
    m_blockViews.fill(none);
    m_failed = 0;
}

} // namespace dcs::station
