/*
 * Each table case builds a station with one logic block and runs it through a list of scan steps,
 * where a step may change input fields or the hold and force command before the scan and names the
 * outputs expected after it. Steps of a case share one station, so fields that a step does not set
 * keep their values and block memory carries over; the order of the steps is part of the test.
 * Plain tests at the end cover what a table cannot: wiring between blocks, counter wrap and the
 * layout of the runtime record.
 */
#include "controller/scan/tests/block_script.h"

#include <limits>

using namespace script;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;
// Any comparison with NaN is false, which is what the SIGN case relies on to get 0.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The suites made from this class are named And/Logic, Or/Logic and so on, so the plain
// TEST(Logic, ...) cases form a separate suite. None of those may be called Scans, as it would
// generate the same class name as the parameterized test.
class Logic : public ::testing::TestWithParam<KindCase> {};
TEST_P(Logic, Scans) { runCase(GetParam()); }

// Digital inputs DI1.. from offset 192.
Sets di(std::initializer_list<double> v) { return ints(192, v); }
// Inputs left off the end of the list are not written: in({0, 1}, 1) on a DTRIG leaves clock and
// data as they were.
ScanStep in(std::initializer_list<double> v, std::int32_t out) { return {.set = di(v), .dout = {out}}; }

// The output is the integer product, not a 0/1 result: 2 * 1 * -1 * 3 = -6. A product of 2000 *
// 1000 is out of range and gives 1 with the high bit, -2000 * 1000 gives 0 with the low bit, and
// each logs one line; 1 * 1000 is in range again and clears the status. With hold and force both
// set, the forced 7 wins; clearing the command shows the product 0 that the hold had kept back.
INSTANTIATE_TEST_SUITE_P(
    And, Logic,
    ::testing::Values(
        KindCase{"Conjunction", AND, {1, 1, 1, 1}, {in({1, 1, 1, 1}, 1), in({1, 0, 1, 1}, 0)}},
        KindCase{"MultipliesTheInputs", AND, {2, 1, 1, 1}, {{.dout = {2}}, in({2, 1, -1, 3}, -6)}},
        KindCase{"ProductOutOfRange", AND, {2000, 1000, 1, 1},
                 {{.dout = {1}, .status = overflowHighBit(0)},
                  {.set = di({-2000}), .dout = {0}, .status = overflowLowBit(0)},
                  {.set = di({1}), .dout = {1000}, .status = 0},
                  // Wraps modulo 2^32 rather than overflowing: 65536 * 65536 = 0.
                  {.set = di({65536, 65536}), .dout = {0}}},
                 "Overflow!!!!\nOverflow!!!!\n"},
        KindCase{"HoldAndForce", AND, {1, 1, 1, 1},
                 {{.dout = {1}},
                  {.set = di({0}), .dout = {1}, .command = outputHoldBit(0)},
                  {.dout = {7}, .command = outputHoldBit(0) | outputForceBit(0), .forcedDo = {7}},
                  {.dout = {0}, .status = 0, .command = 0}}}),
    caseName);

// The result is 1 for any non-zero input, negative ones included, and never the sum or the bit
// pattern: a lone 2 and four ones both give 1.
INSTANTIATE_TEST_SUITE_P(Or, Logic,
                         ::testing::Values(KindCase{"AnyNonZero", OR, {0, 0, 0, 0},
                                                    {in({0, 0, 0, 0}, 0), in({0, 0, -1, 0}, 1),
                                                     in({0, 0, 0, 2}, 1), in({1, 1, 1, 1}, 1)}}),
                         caseName);

// The negation is logical, not bitwise: 1 gives 0, where a bitwise complement would give -2.
INSTANTIATE_TEST_SUITE_P(Not, Logic,
                         ::testing::Values(KindCase{"OnlyZeroIsFalse", NOT, {0},
                                                    {in({0}, 1), in({1}, 0), in({2}, 0), in({-1}, 0)}}),
                         caseName);

// Only pairs of 0 and 1 are evaluated. The pair 2, 0 is tried once after a 1 and once after a 0,
// so that a fixed result for odd values could not pass as keeping the output.
INSTANTIATE_TEST_SUITE_P(
    Xor, Logic,
    ::testing::Values(KindCase{"Pairs", XOR, {1, 0}, {in({1, 0}, 1), in({1, 1}, 0), in({0, 1}, 1), in({0, 0}, 0)}},
                      KindCase{"OtherValuesKeepTheOutput", XOR, {1, 0},
                               {in({1, 0}, 1), in({2, 0}, 1), in({0, 0}, 0), in({2, 0}, 0), in({-1, 1}, 0)}}),
    caseName);

// Zero counts as non-negative. The step with 3 comes before the NaN so that the output is 1
// beforehand: the 0 then shows that NaN is evaluated and does not just keep the last output.
INSTANTIATE_TEST_SUITE_P(Sign, Logic,
                         ::testing::Values(KindCase{"NonNegative", SIGN, {0},
                                                    {{.dout = {1}},
                                                     {.set = reals(192, {-0.1}), .dout = {0}},
                                                     {.set = reals(192, {3}), .dout = {1}},
                                                     {.set = reals(192, {kNaN}), .dout = {0}}}}),
                         caseName);

// RSTRIG: DI1 resets, DI2 sets.
INSTANTIATE_TEST_SUITE_P(
    Rstrig, Logic,
    ::testing::Values(KindCase{"SetKeepResetKeep", RSTRIG, {0, 0},
                               {in({0, 0}, 0), in({0, 1}, 1), in({0, 0}, 1), in({1, 0}, 0), in({0, 0}, 0)}},
                      KindCase{"BothSetResetWins", RSTRIG, {0, 1}, {in({0, 1}, 1), in({1, 1}, 0)}},
                      KindCase{"OtherValuesKeep", RSTRIG, {0, 1}, {in({0, 1}, 1), in({2, 0}, 1), in({0, -1}, 1)}},
                      // The memory is the held copy: a held 1 stays 1 once both inputs are 0.
                      KindCase{"HeldOutputIsTheMemory", RSTRIG, {0, 1},
                               {in({0, 1}, 1),
                                {.set = di({1, 0}), .dout = {1}, .command = outputHoldBit(0)},
                                {.set = di({0, 0}), .dout = {1}, .command = 0}}}),
    caseName);

// DTRIG: DI1 reset, DI2 set, DI3 clock, DI4 data, edgeMode.
Sets clockData(double clock, double data) { return ints(200, {clock, data}); }
// Writes only DI3 and DI4, so reset and set stay at the values the case started with.
ScanStep clk(double clock, double data, std::int32_t out) { return {.set = clockData(clock, data), .dout = {out}}; }

// Data is copied only on an edge between exactly 0 and 1: in BothEdges the clock going 1, 2, 1
// with data 0 leaves the output at 1. Reset wins when both reset and set are 1. In the last case
// the clock rise in the step with reset 2 copies nothing, while the next rise, with reset 0,
// copies the data 0.
INSTANTIATE_TEST_SUITE_P(
    Dtrig, Logic,
    ::testing::Values(
        // A clock that is 1 already in the first execution is no edge.
        KindCase{"RisingEdge", DTRIG, {0, 0, 1, 1, 0},
                 {clk(1, 1, 0), clk(0, 1, 0), clk(1, 1, 1), clk(1, 0, 1), clk(0, 0, 1), clk(1, 0, 0)}},
        KindCase{"FallingEdge", DTRIG, {0, 0, 0, 1, 1},
                 {clk(0, 1, 0), clk(1, 1, 0), clk(0, 1, 1), clk(1, 0, 1), clk(0, 0, 0)}},
        KindCase{"BothEdges", DTRIG, {0, 0, 0, 1, 2},
                 {clk(0, 1, 0), clk(1, 1, 1), clk(1, 0, 1), clk(0, 0, 0), clk(1, 1, 1), clk(2, 0, 1), clk(1, 0, 1)}},
        KindCase{"UnknownModeNeverCopies", DTRIG, {0, 0, 0, 1, 3}, {clk(0, 1, 0), clk(1, 1, 0), clk(0, 1, 0)}},
        KindCase{"ResetAndSet", DTRIG, {0, 1, 0, 0, 0},
                 {in({0, 1}, 1), in({1, 1}, 0), in({1, 0}, 0), in({0, 1}, 1),
                  // Neither reset nor set: only the clock counts.
                  in({2, 0, 1, 0}, 1), in({0, 0, 0, 0}, 1), in({0, 0, 1, 0}, 0)}}),
    caseName);

// COUNT: DI1 pulses, DI2 reset, edgeMode, countDirection, countLimit; AO1 count, DO1 reached.
ScanStep pulse(double p, double reset, double count, std::int32_t reached)
{
    // Both inputs are written in every step, so a reset lasts only as long as the steps ask for
    // it.
    return {.set = ints(192, {p, reset}), .ao = {count}, .dout = {reached}};
}

// The count stops at the limit: a fourth rise leaves 3. A rise that comes together with a reset is
// lost, and the pulse must fall and rise again to count 1. Only changes between 0 and 1 are edges,
// so 0, 2, 1 adds nothing. Counting down, the reset loads 2, two rises bring it to 0 and a further
// one leaves it there. Holding both outputs does not stop the counting: the rise under hold
// appears as 1, limit reached, once the hold is gone.
INSTANTIATE_TEST_SUITE_P(
    Count, Logic,
    ::testing::Values(
        KindCase{"UpToTheLimit", COUNT, {0, 0, 0, 0, 3},
                 {pulse(0, 0, 0, 0), pulse(1, 0, 1, 0), pulse(0, 0, 1, 0), pulse(1, 0, 2, 0), pulse(0, 0, 2, 0),
                  pulse(1, 0, 3, 1), pulse(0, 0, 3, 1), pulse(1, 0, 3, 1), pulse(1, 1, 0, 0), pulse(0, 0, 0, 0),
                  pulse(1, 0, 1, 0)}},
        KindCase{"NoEdgeInTheFirstExecution", COUNT, {1, 0, 2, 0, 3}, {pulse(1, 0, 0, 0), pulse(0, 0, 1, 0)}},
        KindCase{"FallingEdges", COUNT, {0, 0, 1, 0, 5},
                 {pulse(0, 0, 0, 0), pulse(1, 0, 0, 0), pulse(0, 0, 1, 0), pulse(1, 0, 1, 0), pulse(0, 0, 2, 0)}},
        KindCase{"BothEdges", COUNT, {0, 0, 2, 0, 5},
                 {pulse(0, 0, 0, 0), pulse(1, 0, 1, 0), pulse(0, 0, 2, 0), pulse(2, 0, 2, 0), pulse(1, 0, 2, 0)}},
        // Counting down starts at 0 with the limit reached, until a reset loads the limit.
        KindCase{"DownFromTheLimit", COUNT, {0, 0, 0, 1, 2},
                 {pulse(0, 0, 0, 1), pulse(1, 0, 0, 1), pulse(0, 1, 2, 0), pulse(1, 0, 1, 0), pulse(0, 0, 1, 0),
                  pulse(1, 0, 0, 1), pulse(0, 0, 0, 1), pulse(1, 0, 0, 1)}},
        KindCase{"NoCountDuringReset", COUNT, {0, 0, 0, 0, 3}, {pulse(0, 0, 0, 0), pulse(1, 1, 0, 0), pulse(0, 0, 0, 0)}},
        KindCase{"UnknownModeOrDirection", COUNT, {0, 0, 7, 0, 3}, {pulse(0, 0, 0, 0), pulse(1, 0, 0, 0)}},
        KindCase{"HoldBothOutputs", COUNT, {0, 0, 0, 0, 1},
                 {pulse(0, 0, 0, 0),
                  {.set = ints(192, {1}), .ao = {0}, .dout = {0},
                   .command = outputHoldBit(0) | outputHoldBit(1)},
                  {.set = ints(192, {0}), .ao = {1}, .dout = {1}, .status = 0, .command = 0}}}),
    caseName);

// COMP: AI1, AI2, compareMode, insensitiveBand.
ScanStep cmp(double a, double b, double mode, double band, std::int32_t out)
{
    // The two inputs are 8-byte reals at 192 and 200, which puts the mode at 208 and the band at
    // 212. Every step writes all four fields, so the cases can leave their field list empty.
    Sets s = reals(192, {a, b});
    s.emplace_back(208, mode);
    s.emplace_back(212, band);
    return {.set = s, .dout = {out}};
}

// The band makes the strict modes harder to meet and the inclusive ones easier: 5 > 4.5 fails with
// band 1, but 4.95 >= 5 holds with band 0.1. Mode 5 is unknown and keeps the 1 from the step
// before, although 3 is not greater than 5.
INSTANTIATE_TEST_SUITE_P(
    Comp, Logic,
    ::testing::Values(KindCase{"Greater", COMP, {}, {cmp(5, 3, 0, 1, 1), cmp(5, 4.5, 0, 1, 0), cmp(3, 5, 0, 0, 0)}},
                      KindCase{"Less", COMP, {}, {cmp(3, 5, 1, 1, 1), cmp(4.5, 5, 1, 1, 0), cmp(5, 3, 1, 0, 0)}},
                      // With band 0 equality is never reported.
                      KindCase{"Equal", COMP, {}, {cmp(5, 5, 2, 0, 0), cmp(5, 5.05, 2, 0.1, 1), cmp(5, 5.2, 2, 0.1, 0)}},
                      KindCase{"GreaterOrEqual", COMP, {}, {cmp(5, 5, 3, 0, 1), cmp(4.95, 5, 3, 0.1, 1), cmp(4, 5, 3, 0.1, 0)}},
                      KindCase{"LessOrEqual", COMP, {}, {cmp(5, 5, 4, 0, 1), cmp(5.05, 5, 4, 0.1, 1), cmp(6, 5, 4, 0.1, 0)}},
                      KindCase{"UnknownModeKeeps", COMP, {}, {cmp(5, 3, 0, 0, 1), cmp(3, 5, 5, 0, 1)}}),
    caseName);

// ALM: AI1, AI2, highDeviation, lowDeviation, insensitiveBand; x = AI1 - AI2.
ScanStep dev(double x, std::int32_t out) { return {.set = reals(192, {x + 1, 1}), .dout = {out}}; }

// The limits themselves raise the alarm, and it clears only once x is more than the band inside
// them: raised at 10, it still stands at 10 - 2 = 8 and is gone at 7.9, after which 9 does not
// raise it again. The low side mirrors this with -10, -8 and -7.9. In the second case x jumps from
// below the low limit to above the high one and the output stays 1.
INSTANTIATE_TEST_SUITE_P(
    Alm, Logic,
    ::testing::Values(KindCase{"LatchWithBand", ALM, {0, 0, 10, -10, 2},
                               {dev(5, 0), dev(9, 0), dev(10, 1), dev(9, 1), dev(8, 1), dev(7.9, 0), dev(9, 0),
                                dev(-10, 1), dev(-8, 1), dev(-7.9, 0)}},
                      KindCase{"RaisedFromInsideWithoutLatch", ALM, {0, 0, 10, -10, 2}, {dev(-11, 1), dev(12, 1), dev(0, 0)}}),
    caseName);

// DGSUM: DI1..DI4, K1..K4.
INSTANTIATE_TEST_SUITE_P(
    Dgsum, Logic,
    ::testing::Values(KindCase{"OneWeight", DGSUM, {1, 0, 0, 0, 2.5, 7, 7, 7}, analogOutputs({2.5})},
                      KindCase{"AllWeights", DGSUM, {1, 1, 1, 2, 1, 10, 100, 1000}, analogOutputs({2111})},
                      KindCase{"Overflow", DGSUM, {1000000, 0, 0, 0, 2, 0, 0, 0},
                               {{.ao = {1000000}, .status = overflowHighBit(0)},
                                {.set = ints(192, {-1000000}), .ao = {-1000000}, .status = overflowLowBit(0)},
                                {.set = ints(192, {3}), .ao = {6}, .status = 0}},
                               "Overflow!!!!!!!\nOverflow!!!!!!!\n"}),
    caseName);

// Inputs wired between logic blocks: AND(NOT(0), OR(0, 0, 0, 1), 1, 1) is 1; the OR behind the
// AND in the execution list is seen with its previous output.
TEST(Logic, WiredGatesSeeThisOrThePreviousScan)
{
    fixture::RunFileBuilder b;
    b.add({NOT, 1, {}, {0}});
    // The constants of the two wired inputs are 0, so the AND can give 1 only if the values really
    // come through the wires.
    b.add({AND, 2, {{1, 1}, {3, 1}}, {0, 0, 1, 1}});
    b.add({OR, 3, {}, {0, 0, 0, 1}});
    fixture::TestStation s(b.bytes());
    s.scans(1);
    // In the first scan the OR has not run yet, so the product is 1 * 0 * 1 * 1 = 0.
    EXPECT_EQ(s.dout(AND, 2), 0);
    s.scans(1);
    EXPECT_EQ(s.dout(AND, 2), 1);
}

TEST(Logic, CounterWraps)
{
    fixture::RunFileBuilder b;
    b.add({AND, 1, {}, {}});
    b.add({DGSUM, 2, {}, {}});
    fixture::TestStation s(b.bytes());
    // The counter is written straight into the runtime record to avoid thousands of scans. Its
    // offset depends on the block type: 12 for AND, 20 for DGSUM, 8 for COUNT.
    s.runtime(AND, 1).bytes().set<std::int32_t>(12, 9999);
    s.runtime(DGSUM, 2).bytes().set<std::int32_t>(20, 10000);
    s.scans(1);
    // A wrapped counter does not restart at 0, and the value differs by block: 10 here, 5 for
    // DGSUM.
    EXPECT_EQ(s.runtime(AND, 1).bytes().get<std::int32_t>(12), 10);
    EXPECT_EQ(s.runtime(DGSUM, 2).bytes().get<std::int32_t>(20), 5);
}

TEST(Logic, CountKeepsItsStateInTheRuntimeRecord)
{
    fixture::RunFileBuilder b;
    b.add({COUNT, 1, {}, {0, 0, 0, 0, 10}});
    fixture::TestStation s(b.bytes());
    // Being neither 0 nor 1, the -1 cannot form an edge with the first pulse value, which is why a
    // pulse already at 1 is not counted in the first execution.
    EXPECT_EQ(s.runtime(COUNT, 1).bytes().get<std::int32_t>(28), -1) << "previousPulse after loading";
    s.scans(1);
    // The scan before this stored the pulse as 0; without it the 1 would be no rising edge and the
    // count would stay 0.
    setRunField(s, COUNT, 1, 192, 1);
    s.scans(1);
    auto rt = s.runtime(COUNT, 1).bytes();
    EXPECT_EQ(rt.get<std::int32_t>(0), 1) << "pulseCount";
    EXPECT_EQ(rt.get<std::int32_t>(28), 1) << "previousPulse";
    // The count is kept twice, as an integer at 0 and as the real output value at 16, which can
    // differ while the output is held.
    EXPECT_EQ(rt.get<double>(16), 1.0) << "held AO1";
    EXPECT_EQ(rt.get<std::int32_t>(8), 2) << "executionCounter";
}

} // namespace
