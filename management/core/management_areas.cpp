// The nine areas, mapped read-only.
#include "management/core/management_areas.h"

namespace dcs::management {

namespace {

SharedMemory mapReadOnly(const std::string& name)
{
    try {
        return SharedMemory::open(name, protocol::kPointAreaSize, SharedMemory::Access::ReadOnly);
    } catch (const ShmError&) {
        // Absent (or shorter than an area): made so, then mapped for reading like any other.
        SharedMemory::createOrOpen(name, protocol::kPointAreaSize).close();
        return SharedMemory::open(name, protocol::kPointAreaSize, SharedMemory::Access::ReadOnly);
    }
}

} // namespace

ManagementAreas::ManagementAreas(Log& log)
{
    for (std::size_t m = 0; m < m_areas.size(); ++m) {
        const std::string name = protocol::kPointAreaNames[m];
        try {
            m_areas[m] = mapReadOnly(name);
        } catch (const ShmError& e) {
            log.message(name + " cannot be mapped (" + e.what() + "): its datagrams go out empty");
        }
    }
}

ByteView ManagementAreas::area(std::size_t m) const
{
    return mapped(m) ? ByteView(m_areas[m].data(), m_areas[m].size()) : ByteView();
}

} // namespace dcs::management
