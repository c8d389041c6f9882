// The memories the self-diagnosis display reads, mapped read-only for the life of the program:
// the nine live-value areas "SharedMapping1".."SharedMapping9" (200000 bytes) and the station and
// network state area "NSShareMapping" (50000 bytes). An area that does not exist yet is created
// zero-filled first; an area that cannot be mapped is logged once and is absent (an empty view:
// nothing is read from it).
#pragma once

#include "diagnosis/model/probex_model.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"

#include <array>

namespace dcs::diagnosis {

class ProbexAreas {
public:
    // Opens the ten areas.
    void Open(Log& log);
    void Close();

    // The areas of the display's I/O point kinds.
    PointAreaViews PointViews() const;
    ByteView NetworkState() const { return view(m_network); }
    bool NetworkStateMapped() const { return m_network.isOpen(); }
    bool PointAreaMapped(std::size_t area) const { return m_points.at(area).isOpen(); }

private:
    static ByteView view(const SharedMemory& area)
    {
        return area.isOpen() ? ByteView(area.data(), area.size()) : ByteView();
    }

    std::array<SharedMemory, protocol::kPointAreaCount> m_points;
    SharedMemory m_network;
};

} // namespace dcs::diagnosis
