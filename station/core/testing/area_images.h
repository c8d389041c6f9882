// Test fixtures of the station folders: point records added to a database list by number, and
// live-value area images written byte by byte at hand-worked offsets (record i of a point area at
// 2 + i * its record size; block record i at 2 + 12 * i), so that the readers are checked
// against the layout rather than against their own writers.
#pragma once

#include "platform/bytes/bytes.h"
#include "pointdb/point_database.h"
#include "station/core/display_refresh.h"
#include "station/core/station_points.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace dcs::station::test {

template <class T>
T& AddPoint(CTypedObList<T>& list, std::int32_t number)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    list.AddTail(p);
    return *p;
}

// The eight block areas as an operator station with full views sees them ("DeviceName" 50000
// bytes, the others 200000), or all of one size.
inline constexpr std::array<std::size_t, 8> kFullBlockAreas = {50000, 200000, 200000, 200000,
                                                               200000, 200000, 200000, 200000};

struct AreaImages {
    std::array<Bytes, 9> points;
    std::array<Bytes, 8> blocks;

    explicit AreaImages(const std::array<std::size_t, 8>& blockBytes = kFullBlockAreas);
    explicit AreaImages(std::size_t blockBytes);

    // AI TC RT AM 16 bytes, AO and TM 12, DI DM 14, DO 10.
    static std::size_t recordSize(PointKind k);
    // Number and status of record i, then its value (float32 for AI TC RT AO AM, int16 state for
    // DI DO DM, int32 for TM, all at byte 8) and the alarm time where the kind has one.
    void record(PointKind k, std::size_t i, std::int32_t number, std::int32_t status, double value = 0,
                std::int32_t time = 0);
    void blockCount(std::size_t kind, std::int16_t count);
    void blockValue(std::size_t kind, std::size_t i, std::int32_t value);
    RefreshViews views() const;
};

} // namespace dcs::station::test
