// Mapping the live-value memories and reading a point's value bytes.
#include "gateways/qv_xdb/core/live_value_views.h"

namespace dcs::qvxdb {

// Maps one shared memory per point kind and copies single values out of them. Mapping is all or
// nothing: the first failure closes the areas already opened, and look-ups then give empty
// results. A value is found by arithmetic alone, from the entry's kind and its ordinal.
bool LiveValueViews::MapLiveValueMemories(std::string* error)
{
    for (std::size_t k = 0; k < protocol::kPointAreaCount; ++k) {
        const std::string name = protocol::kPointAreaNames[k];
        try {
            if (!SharedMemory::exists(name))
                SharedMemory::createOrOpen(name, protocol::kPointAreaSize);
            m_areas[k] = SharedMemory::open(name, protocol::kPointAreaSize, SharedMemory::Access::ReadOnly);
        } catch (const ShmError& e) {
            if (error)
                *error = e.what();
            Unmap();
            return false;
        }
    }
    return true;
}

void LiveValueViews::Unmap()
{
    for (SharedMemory& area : m_areas)
        area.close();
}

Bytes LiveValueViews::valueBytes(const PointTableEntry& entry) const
{
    const auto k = static_cast<std::size_t>(entry.kind);
    // The ordinal is tested before it is cast below, where a negative one would wrap to a huge
    // offset.
    if (k >= m_areas.size() || !m_areas[k].isOpen() || entry.ordinal < 0)
        return {};
    const std::size_t width = entry.kind == PointKind::AI || entry.kind == PointKind::TC ||
                                      entry.kind == PointKind::RT || entry.kind == PointKind::AO ||
                                      entry.kind == PointKind::AM
                                  ? 4
                                  : 2;
    // For an AI entry of ordinal 3 with 16-byte records this is the header plus 56, and its 4
    // bytes need an area of at least the header plus 60.
    const std::size_t at =
        protocol::kLiveAreaHeader + static_cast<std::size_t>(entry.ordinal) * recordSize(entry.kind) + 8;
    if (at + width > m_areas[k].size())
        return {};
    const std::uint8_t* p = m_areas[k].data() + at;
    return Bytes(p, p + width);
}

// The pointers are borrowed from the mappings and must not be used after Unmap.
std::array<const std::uint8_t*, protocol::kPointAreaCount> LiveValueViews::views() const
{
    std::array<const std::uint8_t*, protocol::kPointAreaCount> v{};
    for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = m_areas[k].isOpen() ? m_areas[k].data() : nullptr;
    return v;
}

} // namespace dcs::qvxdb
