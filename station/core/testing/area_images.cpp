// Live-value area images for tests.
#include "station/core/testing/area_images.h"

namespace dcs::station::test {

// Builds zero-filled byte images of the nine point areas and eight block areas, then writes single
// fields into them little-endian at fixed offsets. A constructor gives each buffer its size, and
// the writers neither grow a buffer nor test an index, so the caller keeps every record inside its
// area. Records and block counts are written independently of each other. views() then gathers the
// areas under the same indexes for a refresh to read.
AreaImages::AreaImages(const std::array<std::size_t, 8>& blockBytes)
{
    // With 200000 bytes, 12499 whole records of 16 bytes fit after the two leading bytes.
    for (auto& a : points)
        a.assign(200000, 0);
    for (std::size_t k = 0; k < blocks.size(); ++k)
        blocks[k].assign(blockBytes[k], 0);
}

AreaImages::AreaImages(std::size_t blockBytes)
{
    for (auto& a : points)
        a.assign(200000, 0);
    for (auto& a : blocks)
        a.assign(blockBytes, 0);
}

std::size_t AreaImages::recordSize(PointKind k)
{
    switch (k) {
    case PointKind::AO:
    case PointKind::TM:
        return 12;
    case PointKind::DI:
    case PointKind::DM:
        return 14;
    case PointKind::DO:
        return 10;
    default:
        return 16;
    }
}

void AreaImages::record(PointKind k, std::size_t i, std::int32_t number, std::int32_t status, double value,
                        std::int32_t time)
{
    // The kind picks both the area and the stride: record 2 starts at 34 for an AI (2 + 2 * 16)
    // but at 30 for a DI (2 + 2 * 14).
    std::uint8_t* p = points[static_cast<std::size_t>(k)].data() + 2 + i * recordSize(k);
    storeLE<std::int32_t>(p, number);
    storeLE<std::int32_t>(p + 4, status);
    switch (k) {
    case PointKind::DI:
    case PointKind::DM:
        storeLE<std::int16_t>(p + 8, static_cast<std::int16_t>(value));
        // The state takes only two bytes, so the time follows at 10 and the record ends at 14,
        // matching recordSize.
        storeLE<std::int32_t>(p + 10, time);
        break;
    case PointKind::DO:
        storeLE<std::int16_t>(p + 8, static_cast<std::int16_t>(value));
        break;
    case PointKind::TM:
        storeLE<std::int32_t>(p + 8, static_cast<std::int32_t>(value));
        break;
    case PointKind::AO:
        storeLE<float>(p + 8, static_cast<float>(value));
        break;
    default:
        storeLE<float>(p + 8, static_cast<float>(value));
        storeLE<std::int32_t>(p + 12, time);
    }
}

void AreaImages::blockCount(std::size_t kind, std::int16_t count) { storeLE<std::int16_t>(blocks[kind].data(), count); }

void AreaImages::blockValue(std::size_t kind, std::size_t i, std::int32_t value)
{
    // Record 1 has its value at 22 (2 + 12 + 8); the eight bytes before it and the count at 0 stay
    // untouched.
    storeLE<std::int32_t>(blocks[kind].data() + 2 + 12 * i + 8, value);
}

RefreshViews AreaImages::views() const
{
    RefreshViews v;
    for (std::size_t k = 0; k < points.size(); ++k)
        v.pointAreas[k] = points[k];
    for (std::size_t k = 0; k < blocks.size(); ++k)
        v.blockAreas[k] = blocks[k];
    return v;
}

} // namespace dcs::station::test
