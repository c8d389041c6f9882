// The bounded port's pause after failed accepts (its connections are tested through the ports
// that use it).
#include "platform/net/connection_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace dcs {
namespace {

TEST(AcceptRetry, PausesGrowAndStopWhenTheSocketIsGone)
{
    AcceptRetry r;
    std::vector<long> pauses;
    for (int i = 0; i < 9; ++i)
        pauses.push_back(r.onFailure(true)->count());
    EXPECT_EQ(pauses, (std::vector<long>{10, 20, 40, 80, 160, 320, 640, 1000, 1000}));
    r.onSuccess();
    EXPECT_EQ(r.onFailure(true)->count(), 10);
    EXPECT_FALSE(r.onFailure(false));
}

} // namespace
} // namespace dcs
