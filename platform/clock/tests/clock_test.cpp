#include "platform/clock/clock.h"

#include <gtest/gtest.h>

using namespace dcs;

TEST(SteadyGrid, LateScanDelaysTheNextWithoutPilingUpOrDrift)
{
    using std::chrono::milliseconds;
    const SteadyTime t0{};
    const milliseconds period{500};
    EXPECT_EQ(nextGridPoint(t0, t0 + milliseconds(3), period), t0 + milliseconds(500));
    EXPECT_EQ(nextGridPoint(t0, t0 + milliseconds(499), period), t0 + milliseconds(500));
    // A run of 700 ms: the tick at 500 is dropped, the next run starts on the grid at 1000.
    EXPECT_EQ(nextGridPoint(t0, t0 + milliseconds(700), period), t0 + milliseconds(1000));
    EXPECT_EQ(nextGridPoint(t0, t0 + milliseconds(500), period), t0 + milliseconds(1000));
    EXPECT_EQ(nextGridPoint(t0, t0 + milliseconds(2600), period), t0 + milliseconds(3000));
}
