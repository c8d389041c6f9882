/*
 * Exercises SETPOINT and DSETPOINT, whose outputs an operator drives by command. A command changes
 * the block's stored state between scans, and the following scans turn that state into an output
 * and copy it to the linked AM or DM point. The tests that send commands scan once first, so that
 * the block has its starting output. A scan stands for half a second, which is how rates and pulse
 * lengths become numbers of scans.
 */
#include "controller/scan/algorithms/operator_block_layout.h"
#include "controller/scan/algorithms/operator_commands.h"
#include "controller/scan/tests/control_test_support.h"

#include <gtest/gtest.h>

#include <ostream>

using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// Acts on the block tables at once; the output follows in the next scan. The third field is fixed
// at 1, in line with the id of the one block in these stations.
OperatorOutcome command(TestStation& s, OperatorCode code, std::int32_t selector, double value = 0, double rate = 0)
{
    return executeOperatorCommand(s.tables->blocks, {code, selector, 1, value, rate, 0});
}

TEST(Setpoint, InitialOutputThenFao)
{
    // key enable, initialOutput, amPoint
    TestStation s(RunFileBuilder().add({SETPOINT, 1, {}, {0, 12.5, 3}}).bytes(), fixture::amDmPoints({3}));
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(SETPOINT, 1), 12.5);
    EXPECT_DOUBLE_EQ(s.tables->points.am.states[0].value, 12.5);
    // FAO sets the value directly, so the output goes from 12.5 to 50 in one scan without a ramp.
    command(s, OperatorCode::FAO, kSelectorSetpoint, 50);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(SETPOINT, 1), 50);
    EXPECT_DOUBLE_EQ(s.tables->points.am.states[0].value, 50);
}

TEST(Setpoint, KeyRampsAfterTwoSeconds)
{
    TestStation s(RunFileBuilder().add({SETPOINT, 1, {}, {1, 10, 0}}).bytes());
    s.scans(1);
    ASSERT_EQ(command(s, OperatorCode::MAO, kSelectorSetpoint, 0, 4), OperatorOutcome::Applied);
    // The key waits four scans (2 s) at 10, then adds half the rate per scan: 4 * 0.5 = 2, giving
    // 12 and 14.
    const double expected[] = {10, 10, 10, 10, 12, 14};
    for (double v : expected) {
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(SETPOINT, 1), v);
    }
    // HAO ends the ramp. The output must stay at 14 and not fall back to the 10 from before it.
    command(s, OperatorCode::HAO, kSelectorSetpoint);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(SETPOINT, 1), 14) << "the memory followed the ramp";
}

TEST(Setpoint, KeyNeedsTheEnableInput)
{
    TestStation s(RunFileBuilder().add({SETPOINT, 1, {}, {0, 10, 0}}).bytes());
    s.scans(1);
    command(s, OperatorCode::MAO, kSelectorSetpoint, 5, 4);
    // Six scans are past the four-scan wait, so a ramp would show by now. The rate is stored all
    // the same; the enable input merely stops the block from using it.
    s.scans(6);
    EXPECT_DOUBLE_EQ(s.ao(SETPOINT, 1), 10);
    EXPECT_DOUBLE_EQ(s.runtime(SETPOINT, 1).bytes().get<double>(setpoint::kOutputKeyRate), 4);
}

TEST(Setpoint, ForcedOverflowLeavesThePoint)
{
    TestStation s(RunFileBuilder().add({SETPOINT, 1, {}, {0, 7, 3}}).bytes(), fixture::amDmPoints({3}));
    s.scans(1);
    s.runtime(SETPOINT, 1).bytes().set<std::uint32_t>(setpoint::kStatusWord, outputForceBit(0));
    s.value(SETPOINT, 1).setForcedAnalog(0, 2000000);
    // The forced 2000000 is cut to 1000000 and the run returns -1. The AM point is not written in
    // that case and keeps the 7 of the first scan.
    EXPECT_EQ(fixture::runOnce(s, SETPOINT, 1), -1);
    EXPECT_DOUBLE_EQ(s.ao(SETPOINT, 1), 1000000);
    EXPECT_DOUBLE_EQ(s.tables->points.am.states[0].value, 7);
    EXPECT_EQ(s.trace.str(), "Overflow!!!!!!!\n");
}

struct PulseCase {
    const char* name;
    // 0 gives a fixed pulse of four scans, a negative value a pulse length in milliseconds, 1 a
    // toggle per request, and 2 an output that stays up until it is released.
    std::int32_t pulseMode;
    std::int32_t enable;
    int requests;              // MAO commands before the scans
    std::vector<int> expected; // DO1 per scan
};

// Test names show the case's name.
void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.name; }

class DsetpointCases : public ::testing::TestWithParam<PulseCase> {};

TEST_P(DsetpointCases, OutputPerScan)
{
    const PulseCase& c = GetParam();
    // The casts are needed because braces reject a run-time int to double conversion as narrowing.
    TestStation s(RunFileBuilder().add({DSETPOINT, 1, {}, {double(c.enable), 6, double(c.pulseMode)}}).bytes(),
                  fixture::amDmPoints({}, {6}));
    s.scans(1);
    // Requests made before a scan add up and are used one per scan: two toggles give 1, then 0.
    for (int i = 0; i < c.requests; ++i)
        command(s, OperatorCode::MAO, kSelectorDsetpoint);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        s.scans(1);
        EXPECT_EQ(s.dout(DSETPOINT, 1), c.expected[i]) << "scan " << i + 1;
        EXPECT_EQ(s.tables->points.dm.states[0].value, c.expected[i]);
        EXPECT_EQ(s.runtime(DSETPOINT, 1).bytes().get<std::int32_t>(dsetpoint::kBlockFlags), c.expected[i]);
    }
}

// 1200 ms is 2.4 scans of 500 ms and is rounded up, so the output is 1 for three scans.
INSTANTIATE_TEST_SUITE_P(
    Dsetpoint, DsetpointCases,
    ::testing::Values(PulseCase{"FixedPulseOfFour", 0, 1, 1, {1, 1, 1, 1, 0, 0}},
                      PulseCase{"PulseOf1200ms", -1200, 1, 1, {1, 1, 1, 0}},
                      PulseCase{"ToggleTwice", 1, 1, 2, {1, 0, 0}},
                      PulseCase{"ToggleOnce", 1, 1, 1, {1, 1}},
                      PulseCase{"DisabledKey", 0, 0, 1, {0, 0}},
                      // Momentary: MAO raises DO1 whatever the enable input is.
                      PulseCase{"Momentary", 2, 0, 1, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dsetpoint, MomentaryReleasedByHao)
{
    TestStation s(RunFileBuilder().add({DSETPOINT, 1, {}, {1, 0, 2}}).bytes());
    s.scans(1);
    command(s, OperatorCode::MAO, kSelectorDsetpoint);
    s.scans(2);
    EXPECT_EQ(s.dout(DSETPOINT, 1), 1);
    EXPECT_EQ(command(s, OperatorCode::HAO, kSelectorDsetpoint), OperatorOutcome::Applied);
    // The command itself clears the pending count, before another scan runs.
    EXPECT_EQ(s.runtime(DSETPOINT, 1).bytes().get<std::int16_t>(dsetpoint::kPendingPulses), 0);
    s.scans(1);
    EXPECT_EQ(s.dout(DSETPOINT, 1), 0);
}

TEST(Dsetpoint, HeldOutputKeepsItsValue)
{
    TestStation s(RunFileBuilder().add({DSETPOINT, 1, {}, {1, 0, 0}}).bytes());
    s.scans(1);
    command(s, OperatorCode::MAO, kSelectorDsetpoint);
    s.scans(1);
    ASSERT_EQ(s.dout(DSETPOINT, 1), 1);
    // The hold is set during the pulse. Unheld, the output would drop after four scans, so the six
    // scans below outlast it.
    s.runtime(DSETPOINT, 1).bytes().set<std::uint32_t>(dsetpoint::kStatusWord, outputHoldBit(0));
    s.scans(6);
    EXPECT_EQ(s.dout(DSETPOINT, 1), 1);
    EXPECT_EQ(s.runtime(DSETPOINT, 1).bytes().get<std::int16_t>(dsetpoint::kHeldValue), 1);
}

} // namespace
