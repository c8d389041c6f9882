// The operator station's display refresh over the live-value areas (every 500 ms, and once after
// each full paint): the station link states, the nine point areas decoded in the order AI TC RT AO
// DI DO AM DM TM into the points' run-time members with the change flags and this refresh's new
// alarms, and the block areas' counts and values into the block value tables. Each point area is
// copied whole into the refresh buffer first, so that one kind is decoded from one snapshot;
// records are matched to points by position. Nothing is read beyond a view or the buffer (a list
// longer than its area keeps the rest as it was; a block count is taken at most up to the table's
// 15000 slots and the records its area holds) and nothing is allocated.
#pragma once

#include "station/core/live_value_views.h"
#include "station/core/station_state.h"

#include <array>
#include <cstdint>

namespace dcs::station {

// The views one refresh reads: the point areas by kind, the block areas by block kind.
struct RefreshViews {
    std::array<ByteView, protocol::kPointAreaCount> pointAreas{};
    std::array<ByteView, protocol::kBlockAreaCount> blockAreas{};
    static RefreshViews Of(const LiveValueViews& views);
};

// One refresh at calendar time `now` (seconds), kept as the state's refresh time.
void RefreshLiveValues(StationState& state, const RefreshViews& views, std::int64_t now);

// A block area into its table: the count, at least 0 and at most `slots` (and kBlockTableSlots)
// and the records the view holds, and the value word of each of those records. Returns the count.
std::size_t TakeBlockValues(BlockValueTable& table, ByteView area, std::size_t slots = kBlockTableSlots);

} // namespace dcs::station
