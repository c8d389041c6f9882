// The "KR77" message: what the launcher's window receives, and nothing while there is none.
#include "combustion/core/launcher_link.h"
#include "combustion/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "protocol/guidance_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace dcs;
using namespace dcs::combustion;
using namespace std::chrono_literals;

namespace {

// The hand values of pipes 0 (甲1) and 7 (乙4).
GuidanceOutputs handValues()
{
    GuidanceOutputs out;
    out.V[0] = 27.005;
    out.C[0] = 0.4790;
    out.V[7] = 35.472;
    out.C[7] = 0.4256;
    return out;
}

// Puts the four bytes together from the highest address down, which reads little-endian data the
// same way on any host, then copies the bits into a float without a pointer cast.
float floatAt(const Bytes& data, std::size_t at)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | data[at + static_cast<std::size_t>(i)];
    float f = 0;
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST(LauncherLink, TheLauncherReceivesVelocitiesThenConcentrationsAsFloat32)
{
    ipctest::ScratchSession session;
    kalqtest::LauncherEndpoint launcher;
    // The endpoint has to exist before this call, since a send without a launcher window returns
    // false and is not kept for later.
    ASSERT_TRUE(SendResultsToLauncher(handValues()));
    const auto m = launcher.next(5s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "WM_COPYDATA");
    EXPECT_EQ(m->lParam, 0x3737524B) << "K R 7 7 from the lowest byte up";
    // Two runs of 16 float32 values: velocities in bytes 0 to 63, concentrations in 64 to 127, so
    // pipe 7 is at 28 and at 92.
    ASSERT_EQ(m->data.size(), 128u);
    // Exact comparison works because the expected value is a float literal; the double 27.005
    // would differ.
    EXPECT_EQ(floatAt(m->data, 0), 27.005f);
    EXPECT_EQ(floatAt(m->data, 7 * 4), 35.472f);
    EXPECT_EQ(floatAt(m->data, 64), 0.4790f);
    EXPECT_EQ(floatAt(m->data, 64 + 7 * 4), 0.4256f);
    for (std::size_t i : {1u, 6u, 15u}) {
        EXPECT_EQ(floatAt(m->data, i * 4), 0.0f) << i;
        EXPECT_EQ(floatAt(m->data, 64 + i * 4), 0.0f) << i;
    }
}

TEST(LauncherLink, NothingGoesWithoutTheLauncherAndTheNextSendReachesIt)
{
    ipctest::ScratchSession session;
    // The cases go from no key, to a key without a window, to a live window; the order matters
    // because each builds on the state before it.
    EXPECT_FALSE(FindLauncherWindow()) << "no key";
    EXPECT_FALSE(SendResultsToLauncher(handValues()));
    kalqtest::PublishLauncherClass("Ignivo");
    EXPECT_FALSE(SendResultsToLauncher(handValues())) << "a key, but no window of its class";

    kalqtest::LauncherEndpoint launcher;
    EXPECT_EQ(FindLauncherWindow(), "Ignivo");
    EXPECT_TRUE(SendResultsToLauncher(handValues()));
    EXPECT_TRUE(launcher.next(5s));
}

TEST(LauncherLink, ResultsBeyondTheFloatRangeBecomeInfinities)
{
    GuidanceOutputs out;
    out.C[2] = 1e300;
    out.C[3] = std::numeric_limits<double>::quiet_NaN();
    // Called without a session or window, as only the conversion is tested. The second check needs
    // isnan because not-a-number is unequal even to itself.
    const auto r = MakeGuidanceResults(out);
    EXPECT_EQ(r.concentration[2], std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(r.concentration[3]));
}

} // namespace
