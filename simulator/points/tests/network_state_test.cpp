// The station and network state area: blocks stepped by their item counts, stopped at the end.
#include "simulator/points/network_state.h"

#include <gtest/gtest.h>

#include <map>

namespace dcs::simulator {
namespace {

// A block of 60 + 8n bytes: words 0..8 from `base` up, word 11 = n.
void block(ByteWriter& w, std::int32_t base, std::int32_t n, std::size_t itemBytes)
{
    for (int i = 0; i < 15; ++i)
        w.i32(i < 9 ? base + i : i == 11 ? n : -7);
    for (std::size_t i = 0; i < itemBytes; ++i)
        w.u8(0xEE);
}

TEST(NexloNetworkState, BlocksFollowTheirItemCountsAndStopAtTheEnd)
{
    ByteWriter w;
    w.i32(111);
    w.i32(222);
    block(w, 100, 2, 16);           // station 3
    block(w, 200, -4, 0);           // station 150: stepped over; a negative count adds nothing
    block(w, 300, 0, 0);            // station 7
    block(w, 400, 0x7FFFFFFF, 0);   // station 1: its items would pass the end
    block(w, 500, 0, 0);
    const Bytes area = w.take();

    std::map<std::int32_t, NetworkStateBlock> seen;
    const std::int32_t stations[] = {3, 150, 7, 1, 2};
    const auto walked = ReadNetworkStateBlocks(area, stations, [&](std::int32_t n, const NetworkStateBlock& b) {
        seen[n] = b;
    });
    EXPECT_EQ(walked, 3u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[3], (NetworkStateBlock{100, 101, 102, 103, 104, 105, 106, 107, 108}));
    EXPECT_EQ(seen[7].station, 300);
    EXPECT_EQ(seen[7].partnerAliveB, 308);
}

TEST(NexloNetworkState, AnAreaTooShortForABlockGivesNothing)
{
    const Bytes header(8 + 59, 0);
    const std::int32_t stations[] = {1};
    EXPECT_EQ(ReadNetworkStateBlocks(header, stations, [](std::int32_t, const NetworkStateBlock&) { FAIL(); }), 0u);
    EXPECT_EQ(ReadNetworkStateBlocks(Bytes(4, 0), stations, [](std::int32_t, const NetworkStateBlock&) { FAIL(); }),
              0u);
}

} // namespace
} // namespace dcs::simulator
