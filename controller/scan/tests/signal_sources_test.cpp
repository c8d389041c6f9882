/*
 * Plays scripted scans against the blocks that generate signals and compares the waveform scan by
 * scan. A scan advances a block's clock by half a second, so the times and rates in the constants
 * turn into the step counts seen in the expected lists. Clocks and counters live in the runtime
 * bytes and carry over between steps. The tests at the end build their stations directly, to
 * preset those bytes, to compare two starts, or to wire the enable to another block.
 */
#include "controller/scan/tests/block_script.h"

#include <cmath>
#include <numbers>

using namespace script;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;
constexpr double kPi = std::numbers::pi;
// The enable is the integer at byte 192 in the kinds scripted here. Switching it off returns STEP
// and RAMP to their start value and takes the other kinds disabled below to 0.
const Sets kDisable = ints(192, {0});
const Sets kEnable = ints(192, {1});

class SignalSources : public ::testing::TestWithParam<KindCase> {};
TEST_P(SignalSources, Scans) { runCase(GetParam()); }

// STEP: enable, stepTime, stepValue, startValue.
INSTANTIATE_TEST_SUITE_P(
    Step, SignalSources,
    ::testing::Values(
        KindCase{"StepsAfterItsTime", STEP, {1, 1, 5, 0},
                 concat(analogOutputs({0, 0, 5, 5}),
                        {{.set = kDisable, .ao = {0}}, {.set = kEnable, .ao = {0}}, {.ao = {0}}, {.ao = {5}}})},
        KindCase{"OnlyOneEnables", STEP, {2, 0, 5, 3}, analogOutputs({3, 3})},
        KindCase{"ClampedSilentlyHeldCopyKept", STEP, {1, 0.5, 2000000, 7},
                 {{.ao = {7}, .status = 0}, {.ao = {1000000}, .status = overflowHighBit(0)},
                  // A hold shows the last in-range output.
                  {.ao = {7}, .status = outputHoldBit(0), .command = outputHoldBit(0)}}}),
    caseName);

// RAMP: enable, startTime, rampRate, startValue.
INSTANTIATE_TEST_SUITE_P(
    Ramp, SignalSources,
    ::testing::Values(KindCase{"FromTheCurrentOutput", RAMP, {1, 0, 2, 3}, analogOutputs({1, 2, 3})},
                      KindCase{"AfterItsStartTime", RAMP, {1, 1, 2, 3},
                               concat(analogOutputs({3, 3, 4, 5}), {{.set = kDisable, .ao = {3}}})},
                      KindCase{"ContinuesFromAForcedOutput", RAMP, {1, 0, -2, 0},
                               {{.ao = {-1}},
                                {.ao = {10}, .command = outputForceBit(0), .forcedAo = {10}},
                                {.ao = {9}, .command = 0}}}),
    caseName);

// SINSIG: enable, amplitude, frequency, phase, startTime.
INSTANTIATE_TEST_SUITE_P(
    Sinsig, SignalSources,
    ::testing::Values(KindCase{"FirstExecutionAtZero", SINSIG, {1, 1, kPi, 0, 0},
                               {{.ao = {0}}, {.ao = {1}}, {.set = kDisable, .ao = {0}},
                                // The clock already advanced in the disabled execution.
                                {.set = kEnable, .ao = {1}}}},
                      KindCase{"AfterItsStartTime", SINSIG, {1, 2, kPi, kPi / 2, 1},
                               analogOutputs({0, 0, 2, 0})}),
    caseName);

// SQUEWAVE: enable, peak, trough, width.
INSTANTIATE_TEST_SUITE_P(
    Squewave, SignalSources,
    ::testing::Values(KindCase{"ThreePeaksFiveTroughs", SQUEWAVE, {1, 3, 5, 2},
                               concat(analogOutputs({3, 3, 3, 5, 5, 5, 5, 5, 3, 3, 3, 5}),
                                      {{.set = kDisable, .ao = {0}}, {.set = kEnable, .ao = {3}}})},
                      KindCase{"OverflowKeepsTheHeldCopy", SQUEWAVE, {1, 4, 3000000, 1},
                               {{.ao = {4}, .status = 0},
                                {.ao = {1000000}, .status = overflowHighBit(0)},
                                {.ao = {1000000}, .status = overflowHighBit(0)},
                                // A hold shows the last in-range output and clears the bit.
                                {.ao = {4}, .status = outputHoldBit(0), .command = outputHoldBit(0)}},
                               "Overflow!!!!!!!\nOverflow!!!!!!!\n"}),
    caseName);

// HACKLE: enable, peak, trough, width.
INSTANTIATE_TEST_SUITE_P(
    Hackle, SignalSources,
    ::testing::Values(KindCase{"ClimbsInFiveExecutions", HACKLE, {1, 4, 0, 2},
                               concat(analogOutputs({0, 1, 2, 3, 4, 0, 1}), {{.set = kDisable, .ao = {0}}})},
                      KindCase{"LowOverflow", HACKLE, {1, 0, -3000000, 2},
                               {{.ao = {-1000000}, .status = overflowLowBit(0)},
                                {.ao = {-1000000}},
                                {.ao = {-1000000}},
                                {.ao = {-750000}, .status = 0}},
                               "Overflow!!!!!!!\nOverflow!!!!!!!\nOverflow!!!!!!!\n"},
                      KindCase{"Falling", HACKLE, {1, -2, 2, 1}, analogOutputs({2, 0, -2, 2})}),
    caseName);

// Expected outputs for point times 1 to 10 with outputs 10 to 100, one entry per half second.
std::vector<ScanStep> refractSteps()
{
    std::vector<ScanStep> s{{.ao = {0}}}; // t = 0: no segment, AO1 keeps its value
    // At t = 0.5 * n the line gives 10 * t = 5 * n. The part before the first point runs up from
    // the origin: n = 1 is t = 0.5 and gives 5, halfway to the 10 at t = 1.
    for (int n = 1; n <= 20; ++n)
        s.push_back({.ao = {5.0 * n}});
    // Past the tenth point there is nothing to interpolate towards, and the output stays at the
    // last level.
    for (int n = 0; n < 3; ++n)
        s.push_back({.ao = {100}});
    s.push_back({.set = kDisable, .ao = {0}});
    return s;
}

// Expected levels for the same ten points, but as a staircase instead of a line.
std::vector<ScanStep> rectSteps()
{
    std::vector<ScanStep> s{{.ao = {0}}};
    for (int n = 1; n <= 22; ++n) {
        const double t = 0.5 * n;
        // A point takes effect half a second before its time and shows the output of the point
        // after it. For n = 1, t = 0.5 gives 10 * (1 + 1) = 20, so the first level, 10, never
        // appears. From n = 19 the formula would give 110, and the minimum keeps it at the last
        // level.
        s.push_back({.ao = {std::min(100.0, 10 * (std::floor(t + 0.5) + 1))}});
    }
    return s;
}

// Returns 21 constants in the order the blocks read them: enable 1, ten times one second apart
// from firstTime, then the outputs 10 to 100. The times must all come before the outputs.
std::vector<double> breakPoints(double firstTime)
{
    std::vector<double> f{1};
    for (int j = 0; j < 10; ++j)
        f.push_back(firstTime + j);
    for (int j = 0; j < 10; ++j)
        f.push_back(10.0 * (j + 1));
    return f;
}

// REFRACT and RECT: enable, ten point times, ten point outputs.
INSTANTIATE_TEST_SUITE_P(Refract, SignalSources,
                         ::testing::Values(KindCase{"PolylineThroughTenPoints", REFRACT, breakPoints(1),
                                                    refractSteps()}),
                         caseName);

// With the first time at 2, the scans at t = 0, 0.5 and 1 give 0. At t = 1.5 the first point is
// already in reach and shows 20, and t = 2.5 brings 30.
INSTANTIATE_TEST_SUITE_P(
    Rect, SignalSources,
    ::testing::Values(KindCase{"LevelsOneStepEarly", RECT, breakPoints(1), rectSteps()},
                      KindCase{"ZeroBeforeTheFirstLevel", RECT, breakPoints(2), analogOutputs({0, 0, 0, 20, 20, 30})}),
    caseName);

// RANDOM: the generator's first values are 16838, 5758, 10113, 17515 (0..32767), the same at
// every start; a disabled block draws nothing and outputs 0.
INSTANTIATE_TEST_SUITE_P(
    Random, SignalSources,
    ::testing::Values(KindCase{"FixedSequence", RANDOM, {1, 10, 0},
                               concat(analogOutputs({10 * 16838 / 32767.0, 10 * 5758 / 32767.0}),
                                      {{.set = kDisable, .ao = {0}},
                                       {.set = kEnable, .ao = {10 * 10113 / 32767.0}}})},
                      KindCase{"Offset", RANDOM, {1, 5, -5}, analogOutputs({10 * 16838 / 32767.0 - 5})}),
    caseName);

TEST(SignalSources, RandomStaysInRangeAndRepeatsAtEveryStart)
{
    fixture::RunFileBuilder b;
    b.add({RANDOM, 10, {}, {1, 10, 0}});
    b.add({RANDOM, 11, {}, {1, 10, 0}});
    // Collects the outputs of both blocks alternately, so even positions belong to block 10 and
    // odd ones to block 11.
    auto draw = [&] {
        // A new station restarts the number sequence. Without that, the second call would continue
        // where the first one stopped, and the final comparison would fail.
        fixture::TestStation s(b.bytes());
        std::vector<double> v;
        for (int i = 0; i < 500; ++i) {
            s.scans(1);
            v.push_back(s.ao(RANDOM, 10));
            v.push_back(s.ao(RANDOM, 11));
        }
        return v;
    };
    const auto first = draw();
    // Both bounds are inclusive: a draw of 0 gives 0 and a draw of 32767 gives 10.
    for (double x : first) {
        EXPECT_GE(x, 0.0);
        EXPECT_LE(x, 10.0);
    }
    // Both blocks draw from the one generator of the process, in execution order.
    EXPECT_DOUBLE_EQ(first[1], 10 * 5758 / 32767.0);
    EXPECT_EQ(draw(), first);
}

TEST(SignalSources, StepClockIsBounded)
{
    fixture::RunFileBuilder b;
    b.add({STEP, 10, {}, {1, 1e9, 5, 0}});
    fixture::TestStation s(b.bytes());
    // Byte 8 holds the STEP's clock. It is preset above the bound, and one scan must bring it back
    // to 10000000. The step time of 1e9 lies beyond both values.
    s.runtime(STEP, 10).bytes().set<double>(8, 100000000.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.runtime(STEP, 10).bytes().get<double>(8), 10000000.0);
}

TEST(SignalSources, CounterWrapsAtOneMillion)
{
    fixture::RunFileBuilder b;
    b.add({SINSIG, 10, {}, {}});
    fixture::TestStation s(b.bytes());
    // One count below the wrap: the scan would reach 1000000, and the counter goes on from 10, not
    // from 0.
    s.runtime(SINSIG, 10).bytes().set<std::int32_t>(0, 999999);
    s.scans(1);
    EXPECT_EQ(s.runtime(SINSIG, 10).bytes().get<std::int32_t>(0), 10);
}

TEST(SignalSources, EnableFromAnotherBlock)
{
    // The enable of a STEP wired to a NOT whose input is 1: disabled, so the start value.
    fixture::RunFileBuilder b;
    b.add({TypeCode::NOT, 5, {}, {1}});
    // The wire from the NOT takes the place of the enable constant 1, which would otherwise let
    // the block step.
    b.add({STEP, 10, {{5, 1}}, {1, 0, 5, 2}});
    fixture::TestStation s(b.bytes());
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(STEP, 10), 2.0);
    fixture::TestStation s2(b.bytes());
    // With input 0 the NOT gives 1 and the STEP is enabled. Its step time is 0, so by the second
    // scan it shows the step value 5 instead of the start value 2.
    script::setRunField(s2, NOT, 5, 192, 0);
    s2.scans(2);
    EXPECT_DOUBLE_EQ(s2.ao(STEP, 10), 5.0);
}

} // namespace
