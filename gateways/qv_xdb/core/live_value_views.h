// The nine live-value memories "SharedMapping1".."SharedMapping9", mapped read-only (created when
// absent), and the value bytes of a point's record as the point server replies them.
#pragma once

#include "gateways/qv_xdb/core/point_table.h"
#include "platform/bytes/bytes.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"

#include <array>
#include <cstddef>
#include <string>

namespace dcs::qvxdb {

class LiveValueViews {
public:
    // Maps the nine memories; false (with the reason) when one cannot be mapped.
    bool MapLiveValueMemories(std::string* error = nullptr);
    void Unmap();

    // The record size of a kind: 16 AI TC RT AM, 12 AO, 14 DI DM, 10 DO, 12 TM (as the live-value
    // writer lays TM out).
    static std::size_t recordSize(PointKind kind) { return protocol::pointRecordSize(kind); }
    // The bytes at record byte 8 of the entry's record: 4 for AI TC RT AO AM, 2 for DI DO DM TM.
    // Empty when the memory is not mapped or the record lies beyond it.
    Bytes valueBytes(const PointTableEntry& entry) const;
    // The views in kind order, for the serial driver (null where not mapped).
    std::array<const std::uint8_t*, protocol::kPointAreaCount> views() const;

private:
    std::array<SharedMemory, protocol::kPointAreaCount> m_areas;
};

} // namespace dcs::qvxdb
