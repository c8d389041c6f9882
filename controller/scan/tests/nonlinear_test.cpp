#include "controller/scan/tests/block_script.h"

#include <limits>

using namespace script;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class Nonlinear : public ::testing::TestWithParam<KindCase> {};
TEST_P(Nonlinear, Scans) { runCase(GetParam()); }

// AI1 := x before the scan, then AO1 or DO1 expected.
ScanStep a(double x, double out) { return {.set = reals(192, {x}), .ao = {out}}; }
ScanStep d(double x, std::int32_t out) { return {.set = reals(192, {x}), .dout = {out}}; }

// RANGE: AI1, AI2 (UL), AI3 (DL).
INSTANTIATE_TEST_SUITE_P(
    Range, Nonlinear,
    ::testing::Values(KindCase{"Limits", RANGE, {0, 5, -5}, {a(7, 5), a(-7, -5), a(3, 3), a(5, 5)}},
                      // With DL above UL the upper test wins above UL, DL everywhere else.
                      KindCase{"CrossedLimits", RANGE, {0, 1, 5}, {a(3, 1), a(0, 5), a(1, 5)}},
                      KindCase{"OverflowClamps", RANGE, {0, 5e6, -5e6},
                               {{.set = reals(192, {3e6}), .ao = {1000000}, .status = overflowHighBit(0)},
                                {.set = reals(192, {2}), .ao = {2}, .status = 0}},
                               "Overflow!!!!!!!\n"}),
    caseName);

// RANGEALM: AI1, alarmBand, alarmHigh, alarmLow.
INSTANTIATE_TEST_SUITE_P(
    RangeAlm, Nonlinear,
    ::testing::Values(KindCase{"LatchWithBand", RANGEALM, {0, 5, 100, 0},
                               {d(50, 0), d(100, 1), d(96, 1), d(95, 1), d(94.9, 0), d(0, 1), d(5, 1), d(5.1, 0)}}),
    caseName);

// RATIO: AI1, AI2 (rising limit AL per second), AI3 (falling limit DL per second).
INSTANTIATE_TEST_SUITE_P(
    Ratio, Nonlinear,
    ::testing::Values(KindCase{"RisesAtAlFallsAtDl", RATIO, {10, 1, 2},
                               concat(analogOutputs({0.5, 1, 1.5, 2}),
                                      {a(-5, 1), a(-5, 0), a(-5, -1), a(-5, -2), a(-5, -3), a(-5, -4), a(-5, -5),
                                       a(-5.2, -5.2)})},
                      KindCase{"NegativeLimitSwitchesLimitingOff", RATIO, {10, -1, 2},
                               {a(10, 10), a(-10, 9), a(-10, 8)}},
                      // The previous output is the held copy: holding it stops the ramp.
                      KindCase{"HoldStopsTheRamp", RATIO, {10, 1, 1},
                               {{.ao = {0.5}}, {.ao = {0.5}, .command = outputHoldBit(0)}, {.ao = {1}, .command = 0}}}),
    caseName);

// RATIOALM: AI1, rateHigh, rateLow, rateBand; r = (x - x') / 0.5.
INSTANTIATE_TEST_SUITE_P(
    RatioAlm, Nonlinear,
    ::testing::Values(KindCase{"BandOnBothSidesOfEachLimit", RATIOALM, {0, 10, -10, 2},
                               {d(0, 0), d(5.5, 0), d(11.5, 1), d(15.5, 1), d(19.5, 1), d(23, 0), d(23, 0),
                                d(17, 1), d(13, 1), d(9.5, 0)}},
                      KindCase{"FirstScanSeesAJumpFromZero", RATIOALM, {20, 10, -10, 2}, {d(20, 1), d(20, 0)}}),
    caseName);

// DEAD: AI1, slope, deadLow, deadHigh.
INSTANTIATE_TEST_SUITE_P(Dead, Nonlinear,
                         ::testing::Values(KindCase{"Zone", DEAD, {0, 2, -1, 1},
                                                    {a(3, 4), a(-3, -4), a(0.5, 0), a(1, 0), a(-1, 0), a(1.5, 1)}}),
                         caseName);

// SWITCH: AI1, deadWidth, outputY, inputBias.
INSTANTIATE_TEST_SUITE_P(Switch, Nonlinear,
                         ::testing::Values(KindCase{"ThreeLevels", SWITCH, {0, 1, 7, 0.5},
                                                    {a(1.5, 7), a(1.4, 0), a(-1.5, -7), a(-1.6, -7), a(0, 0)}}),
                         caseName);

// GEARBL: AI1, gap, outputY.
INSTANTIATE_TEST_SUITE_P(
    Gearbl, Nonlinear,
    ::testing::Values(KindCase{"Backlash", GEARBL, {0, 1, 5},
                               {a(0, 0), a(0.5, 0), a(-2, -5), a(-0.5, -1.5), a(0, -1), a(-0.5, -1), a(0.5, -0.5),
                                a(2, 5), a(0.5, 1.5), a(0.9, 1.5), a(-1, -5)}},
                      // A hold freezes what the block shows; it goes on computing behind it.
                      KindCase{"HoldFreezesTheOutput", GEARBL, {0, 1, 5},
                               {a(-2, -5),
                                {.set = reals(192, {-0.5}), .ao = {-5}, .command = outputHoldBit(0)},
                                a(0, -5),
                                {.set = reals(192, {-0.5}), .ao = {-1}, .status = 0, .command = 0}}},
                      KindCase{"ForceShowsTheForcedValue", GEARBL, {0, 1, 5},
                               {a(-2, -5),
                                {.set = reals(192, {-0.5}), .ao = {3}, .command = outputForceBit(0), .forcedAo = {3}},
                                {.set = reals(192, {-0.7}), .ao = {-1.5}, .command = 0}}}),
    caseName);

// HYLOOP: AI1, deadZone, outputY1, outputY2.
INSTANTIATE_TEST_SUITE_P(
    Hyloop, Nonlinear,
    ::testing::Values(KindCase{"Hysteresis", HYLOOP, {0, 1, 10, -10},
                               {a(2, 10), a(0.5, 10), a(0.6, -10), a(0.6, -10), a(-1, -10), a(-0.5, -10),
                                a(-0.7, 10), a(1, 10)}},
                      KindCase{"HoldFreezesTheOutput", HYLOOP, {0, 1, 10, -10},
                               {a(2, 10),
                                {.set = reals(192, {-2}), .ao = {10}, .command = outputHoldBit(0)},
                                a(-2, 10),
                                {.ao = {-10}, .command = 0}}}),
    caseName);

// MAGAMP: AI1, innerThreshold, outerThreshold, outputY.
INSTANTIATE_TEST_SUITE_P(Magamp, Nonlinear,
                         ::testing::Values(KindCase{"Characteristic", MAGAMP, {0, 1, 2, 5},
                                                    {a(0, 0), a(1.5, 0), a(2, 5), a(2, 5), a(1.5, 5), a(0.9, 0),
                                                     a(-1.5, 0), a(-2, -5), a(-1.5, -5), a(-0.9, 0)}}),
                         caseName);

std::vector<double> lineFields(std::vector<double> x, std::vector<double> y)
{
    std::vector<double> f{0};
    f.insert(f.end(), x.begin(), x.end());
    f.insert(f.end(), y.begin(), y.end());
    return f;
}

// LINE: AI1, X0..X9, Y0..Y9.
INSTANTIATE_TEST_SUITE_P(
    Line, Nonlinear,
    ::testing::Values(KindCase{"Polyline", LINE,
                               lineFields({0, 10, 20, 30, 40, 50, 60, 70, 80, 90},
                                          {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}),
                               {a(15, 150), a(95, 900), a(-5, 0), a(0, 0), a(90, 900), a(10, 100), a(44, 440)}},
                      // Equal neighbours give an empty segment, never a division by zero.
                      KindCase{"EqualBreakInputs", LINE,
                               lineFields({0, 10, 10, 20, 30, 40, 50, 60, 70, 80},
                                          {0, 100, 500, 600, 700, 800, 900, 1000, 1100, 1200}),
                               {a(10, 100), a(15, 550)}},
                      // Descending break inputs: x > X9 comes last and wins.
                      KindCase{"DescendingBreakInputs", LINE,
                               lineFields({90, 80, 70, 60, 50, 40, 30, 20, 10, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                               {a(50, 10), a(-1, 1)}},
                      KindCase{"NaNKeepsTheOutput", LINE,
                               lineFields({0, 10, 20, 30, 40, 50, 60, 70, 80, 90},
                                          {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}),
                               {a(15, 150), a(kNaN, 150)}}),
    caseName);

// GEARBL and HYLOOP keep their previous output in the reserved float64 at offset 0.
TEST(Nonlinear, PreviousOutputIsPartOfTheSavedState)
{
    fixture::RunFileBuilder b;
    b.add({GEARBL, 1, {}, {-2, 1, 5}});
    fixture::TestStation s(b.bytes());
    s.scans(1);
    auto rt = s.runtime(GEARBL, 1);
    EXPECT_EQ(rt.bytes().get<double>(0), -5.0);
    EXPECT_EQ(rt.bytes().get<double>(16), -2.0) << "previousInput";
    EXPECT_EQ(rt.stateBytes().size(), 32u) << "offset 0 lies in the part the state files keep";
}

} // namespace
