// The display's memories, mapped read-only.
#include "diagnosis/model/probex_areas.h"

#include <string>

namespace dcs::diagnosis {

namespace {

// Opens and closes the display's memories and hands them out as views. A missing area is created
// at its full size and closed again, so that the mapping kept is read-only in either case. A
// shared memory error ends here as a closed area, so one failure does not stop Open from mapping
// the rest.
SharedMemory mapReadOnly(const std::string& name, std::size_t size, Log& log)
{
    try {
        if (!SharedMemory::exists(name))
            SharedMemory::createOrOpen(name, size).close();
        return SharedMemory::open(name, size, SharedMemory::Access::ReadOnly);
    } catch (const ShmError& e) {
        log.message("Probex: " + name + " cannot be mapped (" + e.what() + "); it is not read");
        return {};
    }
}

} // namespace

void ProbexAreas::Open(Log& log)
{
    for (std::size_t m = 0; m < m_points.size(); ++m)
        m_points[m] = mapReadOnly(protocol::kPointAreaNames[m], protocol::kPointAreaSize, log);
    m_network = mapReadOnly(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize, log);
}

void ProbexAreas::Close()
{
    for (SharedMemory& area : m_points)
        area.close();
    m_network.close();
}

PointAreaViews ProbexAreas::PointViews() const
{
    // The areas are numbered by the live-value kinds AI TC RT AO DI DO ...
    const auto at = [this](protocol::IoRecordKind kind) { return view(m_points[static_cast<std::size_t>(kind)]); };
    // The views go out in the order AI, RT, TC, while the areas are numbered AI, TC, RT; choosing
    // each by its kind keeps the two from being swapped.
    return {at(protocol::IoRecordKind::AI), at(protocol::IoRecordKind::RT), at(protocol::IoRecordKind::TC),
            at(protocol::IoRecordKind::AO), at(protocol::IoRecordKind::DI), at(protocol::IoRecordKind::DO)};
}

} // namespace dcs::diagnosis
