// The nine live-value areas "SharedMapping1".."SharedMapping9" that Dorvane reads, mapped read-only
// for the life of the program (an area that does not exist yet is created, zero-filled, so that
// the writer finds it). An area that cannot be mapped is logged once and read as empty.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"

#include <array>

namespace dcs::management {

// The bytes of the nine areas, area m (0..8) holding the point kind m (AI TC RT AO DI DO AM DM TM).
class LiveAreaSource {
public:
    virtual ~LiveAreaSource() = default;
    // Empty when the area is not there.
    virtual ByteView area(std::size_t m) const = 0;
};

class ManagementAreas : public LiveAreaSource {
public:
    explicit ManagementAreas(Log& log);
    ByteView area(std::size_t m) const override;
    bool mapped(std::size_t m) const { return m < m_areas.size() && m_areas[m].isOpen(); }

private:
    std::array<SharedMemory, protocol::kPointAreaCount> m_areas;
};

} // namespace dcs::management
