/*
 * Runs PID, ANMS and DGMS blocks scan by scan and compares their outputs, flags and mirrored
 * points with values worked out by hand. The Pid and Anms structs hold default parameters that a
 * test overrides and turns into a one-block run file; the test then scans, changes parameters by
 * byte offset or sends operator commands, and scans again. A scan advances time by 0.5 s, so a
 * rate per second shows up halved in each step. Block state carries over between scans, which
 * makes the order of scans, parameter writes and commands part of every expected sequence.
 */
#include "controller/scan/algorithms/operator_block_layout.h"
#include "controller/scan/algorithms/operator_commands.h"
#include "controller/scan/tests/block_script.h"
#include "controller/scan/tests/control_test_support.h"
#include "runfile/analog_records.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

using fixture::BlockSpec;
using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// PID run-record fields in file order.
struct Pid {
    // The defaults give a unit proportional and integral controller without derivative action,
    // with output limits 100 and 0 and an alarm limit no ordinary test reaches. Parameters start
    // at byte 192 of the record, so PV is at 192 and, after eight float64 values, STR is at 256;
    // the tests write to these offsets.
    double pv = 0, sp = 0, ff = 0, tr = 0, kkp = 1, kti = 1, ktd = 0, deadBand = 0;
    int str = 0;
    double k1 = 1, k2 = 1, k3 = 0, derivativeGain = 0, pvGain = 1, pvBias = 0, spGain = 1, spBias = 0;
    double outputHigh = 100, outputLow = 0, alarmLimit = 1000, outputRate = 0;
    int direction = 0, outputForm = 0, pvPoint = 0, spPoint = 0, aoPoint = 0, doPoint = 0;

    BlockSpec block(std::int32_t id) const
    {
        // The order must match the record, since the values carry no names. The literal 100 and 0
        // after spBias fill two fields that these tests do not vary. The integers are cast because
        // an int variable may not be narrowed to double inside braces.
        return {PID, id, {},
                {pv, sp, ff, tr, kkp, kti, ktd, deadBand, double(str), k1, k2, k3, derivativeGain, pvGain, pvBias,
                 spGain, spBias, 100, 0, outputHigh, outputLow, alarmLimit, outputRate, double(direction),
                 double(outputForm), double(pvPoint), double(spPoint), double(aoPoint), double(doPoint)}};
    }
};

struct PidCase {
    // The constructor makes the alarm list optional, so cases that care only about AO can end
    // after the output values.
    PidCase(const char* n, Pid p, std::vector<double> a, std::vector<int> d = {})
        : name(n), pid(p), ao(std::move(a)), alarm(std::move(d)) {}
    const char* name;
    Pid pid;
    std::vector<double> ao; // AO1 after each scan
    std::vector<int> alarm; // DO1 after each scan (empty: not checked)
};

// Test names show the case's name.
void PrintTo(const PidCase& c, std::ostream* os) { *os << c.name; }

// Integral action with dt 0.5, K2 1 min, K1 1: 0.5/60 * e per scan, so e = 60 adds 0.5.
class PidCases : public ::testing::TestWithParam<PidCase> {};

TEST_P(PidCases, OutputsPerScan)
{
    // Each case gets a station of its own, so no integral or previous deviation leaks from one
    // case into the next.
    const PidCase& c = GetParam();
    TestStation s(RunFileBuilder().add(c.pid.block(1)).bytes());
    for (std::size_t i = 0; i < c.ao.size(); ++i) {
        s.scans(1);
        EXPECT_NEAR(s.ao(PID, 1), c.ao[i], 1e-12) << "scan " << i + 1;
        // The alarm list may be shorter than the output list; scans beyond its end are checked for
        // AO only.
        if (i < c.alarm.size()) {
            EXPECT_EQ(s.dout(PID, 1), c.alarm[i]) << "scan " << i + 1;
        }
    }
}

// Zeroing KKP removes the proportional part while K1 stays 1, because K1 also scales the integral.
// With SP 0 and direction 0 the deviation is PV itself, so PV 60 adds 60 * 0.5/60 = 0.5 per scan.
Pid integralOnly(double pv, double high = 100)
{
    Pid p;
    p.kkp = 0;
    p.pv = pv;
    p.outputHigh = high;
    return p;
}

// The block is taken by value, so the change affects a copy and the adjusted parameters can be
// written inline in the case table.
Pid with(Pid p, auto change)
{
    change(p);
    return p;
}

// Several cases sit right on a limit. A deviation of 60 with a dead band of 60 still counts as
// inside it, and a deviation of -5 with alarm limit 5 already raises DO. With outputLow -1 the
// second step would land on -1 exactly and is dropped, leaving -0.5. PV 600 alone would add 5 per
// scan, but output rate 1 allows 1 * 0.5 = 0.5. In incremental form AO is the increment itself, so
// it stays at 0.5 instead of adding up.
INSTANTIATE_TEST_SUITE_P(
    Pid, PidCases,
    ::testing::Values(
        PidCase{"IntegralOnly", integralOnly(60), {0.5, 1.0, 1.5, 2.0}},
        // Once AO + delta reaches outputHigh the integral increment is dropped: the output stops.
        PidCase{"IntegralAntiWindup", integralOnly(60, 2), {0.5, 1.0, 1.5, 1.5, 1.5}},
        PidCase{"DeadBandHoldsTheOutput", with(integralOnly(60), [](Pid& p) { p.deadBand = 60; }), {0, 0, 0}},
        PidCase{"ReverseDirection", with(integralOnly(0), [](Pid& p) { p.sp = 60; p.direction = 1; }), {0.5, 1.0}},
        // A direction other than 0 or 1 counts as no deviation (it was undefined).
        PidCase{"UnknownDirectionIsNoDeviation",
                with(integralOnly(60), [](Pid& p) { p.direction = 7; p.alarmLimit = 1; }), {0, 0}, {0, 0}},
        PidCase{"OutputRateOneMovesHalfPerScan",
                with(integralOnly(600), [](Pid& p) { p.outputRate = 1; }), {0.5, 1.0, 1.5, 2.0}},
        PidCase{"IncrementalForm", with(integralOnly(60), [](Pid& p) { p.outputForm = 1; }), {0.5, 0.5}},
        // Proportional kick on the first scan (e - 0), then no change of e: positional keeps it.
        PidCase{"ProportionalStep", with(Pid{}, [](Pid& p) { p.pv = 10; p.kti = 0; p.k1 = 2; }), {20, 20}},
        PidCase{"OutputHighLimit", with(Pid{}, [](Pid& p) { p.pv = 80; p.kti = 0; p.k1 = 2; }), {100, 100}},
        PidCase{"OutputLowLimit", with(Pid{}, [](Pid& p) { p.pv = -10; p.kti = 0; p.k1 = 2; }), {0, 0}},
        PidCase{"FeedForwardAdds", with(Pid{}, [](Pid& p) { p.kti = 0; p.ff = 7; }), {7, 7}},
        // Anti-windup stops the integral before the output reaches a limit.
        PidCase{"IntegralStopsShortOfTheLowLimit", with(integralOnly(-60), [](Pid& p) { p.outputLow = -1; }), {-0.5, -0.5}},
        // Alarm limit 0: every deviation, 0 included, raises DO.
        PidCase{"AlarmLimitZero", with(Pid{}, [](Pid& p) { p.alarmLimit = 0; }), {0}, {1}},
        PidCase{"AlarmBeyondLimit", with(Pid{}, [](Pid& p) { p.pv = -5; p.kti = 0; p.kkp = 0; p.alarmLimit = 5; }),
                {0}, {1}},
        // Scaled inputs: PV 2*10+1 = 21, SP 0 -> P = 21.
        PidCase{"ScaledPvAndSp", with(Pid{}, [](Pid& p) { p.pv = 10; p.pvGain = 2; p.pvBias = 1; p.kti = 0; }),
                {21}},
        PidCase{"Tracking", with(Pid{}, [](Pid& p) { p.str = 1; p.tr = 30; }), {30, 30}},
        PidCase{"TrackingLimited", with(Pid{}, [](Pid& p) { p.str = 1; p.tr = 150; }), {100}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the derivative part is active. The deviation jumps from 0 to 10 on the first scan and then
// stays, so D becomes 20/1.5 = 13.33 and afterwards shrinks by a factor of 1.5 per scan: 8.89,
// then 5.93. The loop repeats the block's recursion and needs the previous D as well as the
// previous deviation.
TEST(Pid, DerivativeActionFollowsItsFormula)
{
    Pid p;
    p.kti = 0;
    p.kkp = 0;
    p.ktd = 1;
    p.k3 = 1.0 / 60; // Td = 1 s
    p.derivativeGain = 2;
    p.pv = 10;
    p.outputLow = -100;
    TestStation s(RunFileBuilder().add(p.block(1)).bytes());
    // T = Td * KTD = 1; D = K1 (T D' + de * gain * Td) / (T + dt).
    double D = 0, expected = 0, e = 10, previous = 0;
    for (int i = 0; i < 3; ++i) {
        s.scans(1);
        const double next = (1 * D + (e - previous) * 2 * 1) / 1.5;
        expected += next - D; // positional: the increments add up
        D = next;
        previous = e;
        EXPECT_NEAR(s.ao(PID, 1), expected, 1e-12) << i;
    }
}

// The control action is built from changes, so automatic can continue from the tracked 30 as long
// as tracking also records the current deviation and feed-forward. If it did not, the first
// automatic scan would add the whole 10 and 5 and jump to 45.
TEST(Pid, TrackingThenAutomaticIsBumpless)
{
    Pid p;
    p.str = 1;
    p.tr = 30;
    p.ff = 5;
    p.pv = 10;
    p.kti = 0; // proportional only
    TestStation s(RunFileBuilder().add(p.block(1)).bytes());
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(PID, 1), 30);
    // Offset 256 is STR; 0 switches from tracking to automatic.
    fixture::setParam<std::int32_t>(s, PID, 1, 256, 0);
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(PID, 1), 30) << "continues from TR with e unchanged";
    EXPECT_EQ(s.runtime(PID, 1).bytes().get<std::int32_t>(0), 0) << "blockFlags: STR 0, DO 0";
}

TEST(Pid, MirrorsScaledPvSpAndOutputsIntoPoints)
{
    Pid p;
    p.pv = 10;
    p.pvGain = 2;
    p.sp = 3;
    p.kti = 0;
    p.alarmLimit = 1;
    p.pvPoint = 7;
    p.spPoint = 8;
    p.aoPoint = 9;
    p.doPoint = 4;
    // Points are found by id but read back below by position. Id 7 appears twice, at positions 0
    // and 3, to show that the search does not stop at the first match. The expected values are PV
    // 10 * 2 = 20, SP 3 and AO 20 - 3 = 17.
    TestStation s(RunFileBuilder().add(p.block(1)).bytes(), fixture::amDmPoints({7, 8, 9, 7}, {4}));
    s.scans(1);
    const auto& am = s.tables->points.am.states;
    EXPECT_DOUBLE_EQ(am[0].value, 20);
    EXPECT_DOUBLE_EQ(am[1].value, 3);
    EXPECT_DOUBLE_EQ(am[2].value, 17);
    EXPECT_DOUBLE_EQ(am[3].value, 20) << "every matching point is written";
    EXPECT_EQ(s.tables->points.dm.states[0].value, 1);
    EXPECT_EQ(s.runtime(PID, 1).bytes().get<std::int32_t>(0), 2) << "blockFlags bit 1: DO";
}

TEST(Pid, ForcedOutputIsLimitedAndOverflowReported)
{
    Pid p;
    p.kti = 0;
    // The block's own limits are opened beyond one million so that the general output clamp is
    // what stops the value: -3e6 passes the limit of -5e6 and ends at -1000000.
    p.outputHigh = 5e6;
    p.outputLow = -5e6;
    TestStation s(RunFileBuilder().add(p.block(1)).bytes());
    s.scans(1);
    s.runtime(PID, 1).bytes().set<std::uint32_t>(16, outputForceBit(0));
    s.value(PID, 1).setForcedAnalog(0, -3e6);
    // Runs the algorithm directly instead of through a scan, because its return value is part of
    // the check.
    EXPECT_EQ(fixture::runOnce(s, PID, 1), -2);
    EXPECT_DOUBLE_EQ(s.ao(PID, 1), -1000000);
    // The word at offset 16 holds the force bit set above as well as the overflow bits, so the
    // mask keeps just the low two bits for the comparison.
    EXPECT_EQ(s.runtime(PID, 1).bytes().get<std::uint32_t>(16) & 3u, overflowLowBit(0));
    EXPECT_EQ(s.trace.str(), "OverFlow!!\n");
}

TEST(Pid, TrackingSwitchTwoKeepsTheOutput)
{
    // STR neither 0 nor 1: no tracking and no control action, the output stays where it was while
    // the deviation alarm and the limits go on.
    Pid p;
    p.pv = 10;
    p.kti = 0;
    p.alarmLimit = 5;
    p.tr = 70;
    TestStation s(RunFileBuilder().add(p.block(1)).bytes());
    s.scans(1);
    ASSERT_DOUBLE_EQ(s.ao(PID, 1), 10);
    fixture::setParam<std::int32_t>(s, PID, 1, 256, 2);
    // Three outcomes can be told apart here: tracking would give 70, automatic would follow the
    // deviation down from 10 to 2, and the expected output stays at 10.
    fixture::setParam<double>(s, PID, 1, 192, 2.0);
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(PID, 1), 10) << "neither TR nor the new deviation";
    EXPECT_EQ(s.dout(PID, 1), 0) << "|e| = 2 is below the alarm limit";
    EXPECT_EQ(s.runtime(PID, 1).bytes().get<std::int32_t>(0), 1) << "blockFlags bit 0: STR not 0";
    // Lowering the high limit below the kept output of 10 shows that limiting runs even though no
    // control action does.
    fixture::setParam<double>(s, PID, 1, dcs::runfile::fileOffsetOf<&dcs::runfile::PidRecord::outputHigh>(), 5.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(PID, 1), 5) << "the output limit still applies";
}

TEST(Pid, HoldAndForceOfEachOutput)
{
    // Proportional only (K1 1), alarm limit 5: AO follows the change of PV, DO the deviation.
    using script::ScanStep;
    const std::uint32_t holdBoth = outputHoldBit(0) | outputHoldBit(1);
    const std::uint32_t forceBoth = outputForceBit(0) | outputForceBit(1);
    // Offset 192 is PV.
    auto pv = [](double v) { return script::Sets{{192, v}}; };
    Pid p;
    p.pv = 10;
    p.kti = 0;
    p.alarmLimit = 5;
    TestStation s(RunFileBuilder().add(p.block(1)).bytes());
    // A step without a command leaves the command word as it was, so the second held step is still
    // held. While held, the block keeps taking in the deviation: the drop of PV from 20 to 0 is
    // used up behind the hold, and after release AO stays at 52 instead of falling by 20. DO has
    // no such memory and goes straight to the current alarm state, 0.
    script::runSteps(s, PID, 1,
                     {ScanStep{.ao = {10}, .dout = {1}},
                      ScanStep{.ao = {42}, .dout = {0}, .command = forceBoth, .forcedAo = {42}, .forcedDo = {0}},
                      // Released: automatic goes on from the forced output (P = 20 - 10).
                      ScanStep{.set = pv(20), .ao = {52}, .dout = {1}, .command = 0},
                      // Held: neither the step of PV (P = -20) nor the alarm going off show.
                      ScanStep{.set = pv(0), .ao = {52}, .dout = {1}, .command = holdBoth},
                      ScanStep{.ao = {52}, .dout = {1}},
                      ScanStep{.ao = {52}, .dout = {0}, .command = 0}});
}

// ---- ANMS ----

struct Anms {
    // The fields follow each other in the record without padding. From X at 192 this puts TR at
    // 208, YP at 216, TS at 224, BI at 228, MRE at 236, initMode at 292 and electricMode at 320,
    // which are the offsets the tests write to. Moving a field here without the record breaks
    // both.
    double x = 0, ff = 0, tr = 0, yp = 0;
    int ts = 0, bi = 0, bd = 0, mre = 0;
    double gain = 1, bias = 0, outputHigh = 100, outputLow = 0, spHigh = 100, spLow = 0;
    int reverse = 0, initMode = 0, inhibit = 0;
    double switchRate = 0;
    int workMode = 0;
    double deadBand = 0;
    int electricMode = 0;
    double highWidth = 0, lowWidth = 0;

    BlockSpec block(std::int32_t id) const
    {
        return {ANMS, id, {},
                {x, ff, tr, yp, double(ts), double(bi), double(bd), double(mre), gain, bias, outputHigh, outputLow,
                 spHigh, spLow, double(reverse), double(initMode), double(inhibit), switchRate, double(workMode),
                 deadBand, double(electricMode), highWidth, lowWidth}};
    }
};

// Both helpers read block 1, the id the ANMS tests give their single station. The memory holds the
// output value before any reversal, and it is where manual mode starts from.
double manualMemory(TestStation& s) { return s.runtime(ANMS, 1).bytes().get<double>(anms::kManualMemory); }
std::int32_t autoState(TestStation& s) { return s.runtime(ANMS, 1).bytes().get<std::int32_t>(anms::kAutoState); }

// Which trailing arguments matter depends on the code: MAO and MSP use value and rate, FSP uses
// value, while MDS and MDO use intValue and need two zeros in front of it.
OperatorOutcome command(TestStation& s, OperatorCode code, std::int32_t selector, std::int32_t id, double value = 0,
                        double rate = 0, std::int32_t intValue = 0)
{
    return executeOperatorCommand(s.tables->blocks, {code, selector, id, value, rate, intValue});
}

TEST(Anms, ReverseOutputInAuto)
{
    Anms a;
    a.x = 30;
    a.reverse = 1;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 70);
    EXPECT_EQ(s.dout(ANMS, 1, 0), 0);
    EXPECT_DOUBLE_EQ(manualMemory(s), 30) << "the memory keeps the unreversed value";
}

// X stays 40 above a position that never moves, so INC is wanted throughout and only the pulse
// timing shows. Widths of 1 s and 2 s become 1/0.5 + 1 = 3 scans on and 2/0.5 + 1 = 5 scans off,
// and the ninth execution starts the next pulse.
TEST(Anms, ElectricPulsePattern)
{
    Anms a;
    a.x = 50;
    a.yp = 10;
    a.deadBand = 1;
    a.workMode = 1;
    a.electricMode = 1;
    a.highWidth = 1;
    a.lowWidth = 2;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    const int expected[] = {1, 1, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        s.scans(1);
        EXPECT_EQ(s.dout(ANMS, 1, 1), expected[i]) << "execution " << i + 1;
        EXPECT_EQ(s.dout(ANMS, 1, 2), 0);
    }
    // Below the position: a long lower signal without pulses.
    fixture::setParam<double>(s, ANMS, 1, 192, 5.0);
    // Offset 320 is electricMode; with 0 the signal stays on without pulses. X was set to 5 just
    // before, below the position 10, so DEC takes over from INC.
    fixture::setParam<std::int32_t>(s, ANMS, 1, 320, 0);
    s.scans(1);
    EXPECT_EQ(s.dout(ANMS, 1, 1), 0);
    EXPECT_EQ(s.dout(ANMS, 1, 2), 1);
    EXPECT_EQ(s.runtime(ANMS, 1).bytes().get<std::int32_t>(anms::kBlockFlags), 0x40) << "DEC";
}

TEST(Anms, ManualKeyRampsAfterTwoSeconds)
{
    Anms a;
    a.x = 30;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    s.scans(1);
    // The order matters: the automatic scan has put 30 into the memory, MDS then switches to
    // manual, and only then does MAO add its step, since in auto it would store just the rate.
    ASSERT_EQ(command(s, OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 0), OperatorOutcome::Applied);
    ASSERT_EQ(command(s, OperatorCode::MAO, kSelectorAnms, 1, 1.5, 2), OperatorOutcome::Applied);
    // The step gives 30 + 1.5 = 31.5 at once. The key then has to stay down for 2 s, four scans,
    // before the ramp adds 2 * 0.5 = 1 per scan from the fifth scan on.
    const double expected[] = {31.5, 31.5, 31.5, 31.5, 32.5, 33.5};
    for (double y : expected) {
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), y);
        EXPECT_EQ(s.dout(ANMS, 1, 0), 1) << "S: manual";
    }
    command(s, OperatorCode::HAO, kSelectorAnms, 1);
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 33.5) << "HAO ends the ramp";
}

TEST(Anms, ReversedManualKeyRampsSteadily)
{
    // Reversed output (100 - y): the key ramps the unreversed value, so the output moves down
    // by one per scan instead of jumping between two values.
    Anms a;
    a.x = 30;
    a.reverse = 1;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    s.scans(1);
    ASSERT_DOUBLE_EQ(s.ao(ANMS, 1), 70);
    ASSERT_EQ(command(s, OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 0), OperatorOutcome::Applied);
    ASSERT_EQ(command(s, OperatorCode::MAO, kSelectorAnms, 1, 1.5, 2), OperatorOutcome::Applied);
    // These are 100 minus the memory, which goes 31.5 for four scans and then 32.5, 33.5 and 34.5.
    const double expected[] = {68.5, 68.5, 68.5, 68.5, 67.5, 66.5, 65.5};
    for (double y : expected) {
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), y);
    }
    EXPECT_DOUBLE_EQ(manualMemory(s), 34.5) << "the memory keeps the unreversed value";
    command(s, OperatorCode::HAO, kSelectorAnms, 1);
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 65.5) << "HAO ends the ramp where it stood";
}

TEST(Anms, HoldAndForceOfEachOutput)
{
    // Y 30 above the actuator position 10: INC on. Outputs Y, SP, S, INC, DEC are k = 0..4.
    using script::ScanStep;
    // The bits are numbered across both kinds of output: 0 and 1 are the analog Y and SP, 2 to 4
    // the digital S, INC and DEC.
    std::uint32_t hold = 0, force = 0;
    for (int k = 0; k < 5; ++k)
        hold |= outputHoldBit(k), force |= outputForceBit(k);
    Anms a;
    a.x = 30;
    a.yp = 10;
    a.deadBand = 1;
    a.workMode = 1;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    // After the force is lifted, Y returns to the automatic 30, but SP stays at the forced 55
    // because nothing recomputes it without a set-point key or command. In the held step, offsets
    // 192, 216 and 236 are X, YP and MRE. MRE arrives together with the new X, so manual takes
    // over before X 5 can reach the memory and the release shows 30.
    script::runSteps(
        s, ANMS, 1,
        {ScanStep{.ao = {30, 0}, .dout = {0, 1, 0}},
         ScanStep{.ao = {42, 55}, .dout = {1, 0, 1}, .command = force, .forcedAo = {42, 55}, .forcedDo = {1, 0, 1}},
         ScanStep{.ao = {30, 55}, .dout = {0, 1, 0}, .command = 0},
         // Held: X 5, the position 50 (DEC instead of INC) and the manual request show nowhere.
         ScanStep{.set = {{192, 5}, {216, 50}, {236, 1}}, .ao = {30, 55}, .dout = {0, 1, 0}, .command = hold},
         ScanStep{.ao = {30, 55}, .dout = {0, 1, 0}},
         // Released: manual from the memory (30), below the position: DEC.
         ScanStep{.ao = {30, 55}, .dout = {1, 0, 1}, .command = 0}});
}

TEST(Anms, ManualRequestTrackingAndLimits)
{
    Anms a;
    a.x = 30;
    a.mre = 1;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    s.scans(1);
    EXPECT_EQ(autoState(s), 0);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 0) << "manual from the memory, 0 after loading";

    // Tracking with initMode 0: Y = TR, manual, the memory follows.
    fixture::setParam<std::int32_t>(s, ANMS, 1, 224, 1);
    fixture::setParam<double>(s, ANMS, 1, 208, 42.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 42);
    EXPECT_EQ(s.dout(ANMS, 1, 0), 1);
    EXPECT_DOUBLE_EQ(manualMemory(s), 42);

    // Tracking above the output limit: limited, and the memory takes the limit.
    fixture::setParam<double>(s, ANMS, 1, 208, 500.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 100);
    EXPECT_DOUBLE_EQ(manualMemory(s), 100);

    // Tracking with initMode 1 goes to auto.
    fixture::setParam<std::int32_t>(s, ANMS, 1, 292, 1);
    s.scans(1);
    EXPECT_EQ(autoState(s), 1);
    EXPECT_EQ(s.dout(ANMS, 1, 0), 0);
}

// The output starts at 0 and may move 4 * 0.5 = 2 per scan, so three scans towards 50 reach 6.
// Blocking the increase leaves the way down open, and the rate holds there too: with X at 1 the
// output goes to 4, not straight to 1.
TEST(Anms, SwitchRateAndBlockedIncrease)
{
    Anms a;
    a.x = 50;
    a.switchRate = 4; // 2 per scan
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    s.scans(3);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 6);
    fixture::setParam<std::int32_t>(s, ANMS, 1, 228, 1); // BI
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 6) << "increase blocked";
    fixture::setParam<double>(s, ANMS, 1, 192, 1.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1), 4) << "decrease passes";
}

// MSP adds 55 to the set-point 0 at once. The next four scans wait out the 2 s, and the fifth
// gives 57. Two more would give 61, which the limit cuts to 60. After FSP, three scans in a row at
// 20 show that the key no longer ramps.
TEST(Anms, SetpointKeyAndLimits)
{
    Anms a;
    a.spHigh = 60;
    TestStation s(RunFileBuilder().add(a.block(1)).bytes());
    s.scans(1);
    command(s, OperatorCode::MSP, kSelectorAnms, 1, 55, 4);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1, 1), 55);
    s.scans(4);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1, 1), 57) << "after 2 s the key ramps 2 per scan";
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1, 1), 60) << "set-point high limit";
    command(s, OperatorCode::FSP, kSelectorAnms, 1, 20);
    s.scans(3);
    EXPECT_DOUBLE_EQ(s.ao(ANMS, 1, 1), 20) << "FSP sets and stops the key";
}

// The trace is compared as a whole, so the scan of the existing block must not write anything to
// it.
TEST(Anms, MissingInstanceSaysSo)
{
    TestStation s(RunFileBuilder().add(Anms{}.block(1)).bytes());
    s.scans(1);
    EXPECT_EQ(fixture::runOnce(s, ANMS, 99), -1);
    EXPECT_EQ(s.trace.str(), "wrong the index=-1\n");
}

// ---- DGMS ----

TEST(Dgms, AutoManualAndThePoints)
{
    // PV, SI, manualOutput, autoMode, pvPoint, siPoint, doPoint, soPoint.
    TestStation s(RunFileBuilder().add({DGMS, 1, {}, {1, 0, 0, 1, 11, 12, 13, 14}}).bytes(),
                  fixture::amDmPoints({}, {11, 12, 13, 14}));
    auto dm = [&](std::size_t i) { return s.tables->points.dm.states[i].value; };
    auto autoMode = [&] { return fixture::param<std::int32_t>(s, DGMS, 1, dgms::kAutoMode); };
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 0), 1) << "auto: DO = PV";
    EXPECT_EQ(s.dout(DGMS, 1, 1), 1);
    EXPECT_EQ(autoMode(), 1);
    EXPECT_EQ(dm(0), 1);
    EXPECT_EQ(dm(1), 0);
    EXPECT_EQ(dm(2), 1);
    EXPECT_EQ(dm(3), 1);
    // Read from the lowest bit up, the pattern is 1, 0, 1, 1, the same as the four points above.
    EXPECT_EQ(s.runtime(DGMS, 1).bytes().get<std::int32_t>(dgms::kBlockFlags), 0b1101);

    // SI drops to manual with the last auto value and clears the request.
    fixture::setParam<std::int32_t>(s, DGMS, 1, 196, 1);
    fixture::setParam<std::int32_t>(s, DGMS, 1, 192, 0);
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 0), 1);
    EXPECT_EQ(s.dout(DGMS, 1, 1), 0);
    EXPECT_EQ(autoMode(), 0);
    fixture::setParam<std::int32_t>(s, DGMS, 1, 196, 0);
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 1), 0) << "the request stays cleared";

    // The operator sets the manual value, then asks for auto again.
    EXPECT_EQ(command(s, OperatorCode::MDO, kSelectorDgms, 1, 0, 0, 0), OperatorOutcome::Applied);
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 0), 0);
    // Auto can return here because SI has gone back to 0; PV is set to 1 so that DO visibly leaves
    // the manual 0.
    command(s, OperatorCode::MDS, kSelectorDgms, 1, 0, 0, 1);
    fixture::setParam<std::int32_t>(s, DGMS, 1, 192, 1);
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 0), 1);
    EXPECT_EQ(s.dout(DGMS, 1, 1), 1);
}

// The configured manual output is already on DO before the first scan, so loading has to
// initialise it. It is only a starting value: the 0 from MDO replaces it at the next scan.
TEST(Dgms, StartsWithTheManualOutput)
{
    TestStation s(RunFileBuilder().add({DGMS, 1, {}, {0, 0, 1, 0}}).bytes());
    EXPECT_EQ(s.dout(DGMS, 1, 0), 1) << "after loading";
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 0), 1);
    EXPECT_EQ(s.dout(DGMS, 1, 1), 0);
    EXPECT_EQ(command(s, OperatorCode::MDO, kSelectorDgms, 1, 0, 0, 0), OperatorOutcome::Applied);
    s.scans(1);
    EXPECT_EQ(s.dout(DGMS, 1, 0), 0);
}

} // namespace
