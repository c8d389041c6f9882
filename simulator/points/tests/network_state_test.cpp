// The station and network state area as Nexlo reads it: blocks stepped by their item counts for
// the stations of the list, the walk ended by a block passing the area, a negative count or a
// block's station number outside 1..100 (0 and 101).
#include "simulator/points/network_state.h"

#include <gtest/gtest.h>

#include <map>

namespace dcs::simulator {
namespace {

// A block of 60 + 8n bytes: word 0 the station, words 1..8 from `base` up, word 11 = n.
void block(ByteWriter& w, std::int32_t station, std::int32_t base, std::int32_t n, std::size_t itemBytes)
{
    for (int i = 0; i < 15; ++i)
        w.i32(i == 0 ? station : i < 9 ? base + i : i == 11 ? n : -7);
    for (std::size_t i = 0; i < itemBytes; ++i)
        w.u8(0xEE);
}

TEST(NexloNetworkState, BlocksFollowTheirItemCounts)
{
    ByteWriter w;
    w.i32(111);
    w.i32(222);
    block(w, 3, 100, 2, 16);
    block(w, 99, 200, 0, 0); // listed as 150: walked, not taken
    block(w, 7, 300, 0, 0);
    const Bytes area = w.take();

    std::map<std::int32_t, NetworkStateBlock> seen;
    const std::int32_t stations[] = {3, 150, 7, 1};
    const auto walked = ReadNetworkStateBlocks(area, stations, [&](std::int32_t n, const NetworkStateBlock& b) {
        seen[n] = b;
    });
    EXPECT_EQ(walked, 3u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[3], (NetworkStateBlock{3, 101, 102, 103, 104, 105, 106, 107, 108}));
    EXPECT_EQ(seen[7].station, 7);
    EXPECT_EQ(seen[7].partnerAliveB, 308);
}

TEST(NexloNetworkState, TheWalkEndsAtABlockItCannotTake)
{
    struct Case {
        const char* what;
        std::int32_t station, n;
    } cases[] = {{"station 0", 0, 0}, {"station 101", 101, 0}, {"negative count", 2, -4},
                 {"items passing the area", 2, 0x7FFFFFFF}};
    for (const Case& c : cases) {
        ByteWriter w;
        w.zeros(8);
        block(w, 1, 10, 0, 0);
        block(w, c.station, 20, c.n, 0);
        block(w, 3, 30, 0, 0);
        const Bytes area = w.take();
        std::map<std::int32_t, NetworkStateBlock> seen;
        const std::int32_t stations[] = {1, 2, 3};
        EXPECT_EQ(ReadNetworkStateBlocks(area, stations, [&](std::int32_t n, const NetworkStateBlock& b) { seen[n] = b; }),
                  1u)
            << c.what;
        EXPECT_EQ(seen.size(), 1u) << c.what;
    }
    const std::int32_t one[] = {1};
    EXPECT_EQ(ReadNetworkStateBlocks(Bytes(8 + 59, 0), one, [](std::int32_t, const NetworkStateBlock&) { FAIL(); }), 0u);
    EXPECT_EQ(ReadNetworkStateBlocks(Bytes(4, 0), one, [](std::int32_t, const NetworkStateBlock&) { FAIL(); }), 0u);
}

} // namespace
} // namespace dcs::simulator
