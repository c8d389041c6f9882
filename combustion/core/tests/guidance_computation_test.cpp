// The air and powder computation against values worked out by hand.
#include "combustion/core/guidance_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dcs::combustion;

namespace {

constexpr double kTolerance = 1e-3;

struct Guidance {
    GuidanceInputs in;
    GuidanceFilters filters;
    GuidanceOutputs out;
    bool initialised = false;
    void tick() { ComputeAirAndPowder(in, initialised, filters, out); }
    void hold(std::size_t pipe, double Pd, double Ps, double Th, double Tm)
    {
        in.Pd[pipe] = Pd;
        in.Ps[pipe] = Ps;
        in.Th[pipe] = Th;
        in.Tm[pipe] = Tm;
    }
};

TEST(GuidanceComputation, SteadyReadingsGiveTheHandValuesFromTheFirstTick)
{
    // Pipe 0: Hd 0.5 kPa, Hs 0.4 kPa, Tb 100 ℃, Ta 80 ℃, D (0.4 - 0.2522 x 0.5) x 1000 = 273.9.
    // Pipe 7: Th 205 and Tm 150 are both limited to 120 ℃; Hd 1.0, Hs 0.9, D 427.8.
    Guidance run;
    run.hold(0, 500, 400, 105, 80);
    run.hold(7, 1000, 900, 205, 150);
    for (int tick = 1; tick <= 3; ++tick) {
        run.tick();
        EXPECT_NEAR(run.out.V[0], 27.005, kTolerance) << "tick " << tick;
        EXPECT_NEAR(run.out.C[0], 0.4790, kTolerance) << "tick " << tick;
        EXPECT_NEAR(run.filters.D[0], 273.9, kTolerance) << "tick " << tick;
        EXPECT_NEAR(run.out.V[7], 35.472, kTolerance) << "tick " << tick;
        EXPECT_NEAR(run.out.C[7], 0.4256, kTolerance) << "tick " << tick;
    }
    EXPECT_DOUBLE_EQ(run.in.Th[7], 205) << "the readings themselves are not limited";
    EXPECT_DOUBLE_EQ(run.in.Tm[7], 150);
    // Untouched pipes read zero: no velocity, no powder.
    EXPECT_EQ(run.out.V[1], 0);
    EXPECT_EQ(run.out.C[1], 0);
}

TEST(GuidanceComputation, DynamicPressureAboveTheLimitAndTheBalanceTermSettling)
{
    // Pd 1600 Pa: Hd is held at 1.5 kPa. The first-pass D, (0.4 - 0.2522 x 1.6) x 1000 = -3.52,
    // becomes 0 and then grows by 0.9 D + (0.4 - 0.2522 x 1.5) x 100 = 0.9 D + 2.17 towards 21.7.
    Guidance run;
    run.hold(0, 1600, 400, 105, 80);
    const double concentrations[] = {0.05777, 0.05878};
    for (double expected : concentrations) {
        run.tick();
        EXPECT_DOUBLE_EQ(run.filters.Hd[0], 1.5);
        EXPECT_NEAR(run.out.V[0], 46.775, kTolerance);
        EXPECT_NEAR(run.out.C[0], expected, 1e-5);
    }
    EXPECT_NEAR(run.filters.D[0], 4.123, kTolerance);
    for (int i = 0; i < 300; ++i)
        run.tick();
    EXPECT_NEAR(run.filters.D[0], 21.7, kTolerance);
    EXPECT_NEAR(run.out.C[0], 0.06781, 1e-5);
}

TEST(GuidanceComputation, FiltersTakeAFifthOfEachNewReading)
{
    // Started at 1000 Pa (Hd 1.0), then 500 Pa: 0.8 x 1.0 + 0.0002 x 500 = 0.9, then 0.82.
    Guidance run;
    run.hold(2, 1000, 0, 105, 80);
    run.tick();
    run.in.Pd[2] = 500;
    run.tick();
    EXPECT_NEAR(run.filters.Hd[2], 0.9, 1e-12);
    run.tick();
    EXPECT_NEAR(run.filters.Hd[2], 0.82, 1e-12);
    // A negative static difference is limited to 0, and a pressure balance below 0 to 0.
    run.in.Ps[2] = -300;
    run.tick();
    EXPECT_EQ(run.filters.Hs[2], 0);
    EXPECT_EQ(run.filters.D[2], 0);
}

TEST(GuidanceComputation, AllZeroReadingsGiveNoVelocityAndNoPowder)
{
    Guidance run;
    run.tick();
    run.tick();
    for (std::size_t i = 0; i < kPipeCount; ++i) {
        EXPECT_EQ(run.out.V[i], 0) << i;
        EXPECT_EQ(run.out.C[i], 0) << i;
    }
}

TEST(GuidanceComputation, ConcentrationStepAtTheVelocityLimit)
{
    // At 8.5 m/s and below: no powder and D kept; just above it D filters and C follows.
    double D = 100;
    EXPECT_EQ(PipeConcentration(0, 8.5, 8.4, 0.8, 100, 80, 0.5, 0.4, D), 0);
    EXPECT_EQ(D, 100);
    EXPECT_EQ(PipeConcentration(0, 0, 0, 0, 100, 80, 0, 0, D), 0);
    EXPECT_EQ(D, 100);
    // 0.9 x 100 + (0.4 - 0.2522 x 0.5) x 100 = 117.39; r = 353 / 373;
    // C = (1 - r) / r + 117.39 x 0.10235 / (0.8 x 8.4 x r) = 0.056657 + 1.889226.
    const double C = PipeConcentration(0, 8.5 + 1e-9, 8.4, 0.8, 100, 80, 0.5, 0.4, D);
    EXPECT_NEAR(D, 117.39, 1e-9);
    EXPECT_NEAR(C, 1.945883, 1e-5);
}

TEST(GuidanceComputation, AReadingThatIsNotANumberLeavesItsPipeAsItWas)
{
    Guidance run;
    run.hold(0, 500, 400, 105, 80);
    run.hold(3, 500, 400, 105, 80);
    run.tick();
    const GuidanceFilters before = run.filters;
    const GuidanceOutputs shown = run.out;
    run.in.Pd[3] = std::numeric_limits<double>::quiet_NaN();
    run.in.Tm[3] = std::numeric_limits<double>::infinity();
    run.in.Pd[0] = 600;
    run.tick();
    EXPECT_EQ(run.filters.Hd[3], before.Hd[3]);
    EXPECT_EQ(run.filters.D[3], before.D[3]);
    EXPECT_EQ(run.out.V[3], shown.V[3]);
    EXPECT_EQ(run.out.C[3], shown.C[3]);
    EXPECT_NE(run.filters.Hd[0], before.Hd[0]) << "the other pipes go on";

    // Back to numbers, the pipe filters on from where it stood; nothing stays poisoned.
    run.in.Pd[3] = 500;
    run.in.Tm[3] = 80;
    run.tick();
    EXPECT_NEAR(run.out.V[3], shown.V[3], 1e-9);
    EXPECT_TRUE(std::isfinite(run.filters.D[3]));

    // A first reading that is not a number leaves the pipe's filters at zero.
    Guidance fresh;
    fresh.hold(5, std::numeric_limits<double>::quiet_NaN(), 400, 105, 80);
    fresh.tick();
    EXPECT_TRUE(fresh.initialised);
    EXPECT_EQ(fresh.filters.Hd[5], 0);
    EXPECT_EQ(fresh.filters.D[5], 0);
    EXPECT_EQ(fresh.out.V[5], 0);
}

TEST(GuidanceComputation, HugeReadingsStayWithinTheLimits)
{
    Guidance run;
    run.hold(4, 3.0e38, 3.0e38, -3.0e38, 3.0e38);
    run.tick();
    run.tick();
    EXPECT_EQ(run.filters.Hd[4], 1.5);
    EXPECT_EQ(run.filters.Hs[4], 2.0);
    EXPECT_GE(run.out.V[4], 0);
    EXPECT_LE(run.out.V[4], 80);
    EXPECT_GE(run.out.C[4], 0);
    EXPECT_TRUE(std::isfinite(run.out.C[4]));
}

} // namespace
