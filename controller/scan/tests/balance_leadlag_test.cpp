/*
 * Scans small run files holding a LEADLEG, BALANCE or transmitter-selection block and checks its
 * outputs and trace text. Tracking signals come from CONST blocks, while transmitter values and
 * statuses are written straight into ANIN blocks. These source blocks are added ahead of the block
 * under test, so it sees their values in the same scan. The tables use one scan of a fresh
 * station; the LEADLEG tests and the fallback test change inputs between runs and rely on the
 * state left behind.
 */
#include "controller/scan/tests/control_test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>

using fixture::BlockSpec;
using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// ---- LEADLEG ----

TEST(LeadLeg, EqualTimeConstantsPassTheInput)
{
    RunFileBuilder b;
    // Input constant, lead time, lag time: equal times cancel, so even the jump from 4 to -2 shows
    // at once.
    b.add({LEADLEG, 1, {}, {4, 3, 3}});
    TestStation s(b.bytes());
    for (double pv : {4.0, -2.0, 9.5}) {
        fixture::setParam<double>(s, LEADLEG, 1, 192, pv);
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(LEADLEG, 1), pv);
    }
}

TEST(LeadLeg, PureLagStepResponse)
{
    TestStation s(RunFileBuilder().add({LEADLEG, 1, {}, {0, 0, 10}}).bytes());
    // Settles the state at input 0 before the step.
    s.scans(2);
    fixture::setParam<double>(s, LEADLEG, 1, 192, 1.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(LEADLEG, 1), 0) << "the state follows the previous input";
    // A scan of 0.5 s against a lag of 10 s leaves exp(-0.5 / 10) of the distance to the input.
    // From the step on the outputs are 0, 1 - 0.9512 = 0.0488, 1 - 0.9048 = 0.0952 and so on.
    const double a = std::exp(-0.05);
    double distance = a;
    for (int i = 0; i < 5; ++i) {
        s.scans(1);
        EXPECT_NEAR(1 - s.ao(LEADLEG, 1), distance, 1e-12) << i;
        distance *= a;
    }
}

TEST(LeadLeg, NoLagPassesAndOverflowPrintsTheClampedValue)
{
    TestStation s(RunFileBuilder().add({LEADLEG, 1, {}, {5, 2, 0}}).bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(LEADLEG, 1), 5);
    fixture::setParam<double>(s, LEADLEG, 1, 192, -2e6);
    // The direct call gives access to the result code, -2 for a clamped output, and needs the
    // instance made by the scan above.
    EXPECT_EQ(fixture::runOnce(s, LEADLEG, 1), -2);
    EXPECT_DOUBLE_EQ(s.ao(LEADLEG, 1), -1000000);
    EXPECT_DOUBLE_EQ(s.runtime(LEADLEG, 1).bytes().get<double>(8), -1000000) << "held copy clamped too";
    EXPECT_EQ(s.trace.str(), "Overflow!!!!!!!\nThe Output of LEADLEG Model 0 is -1000000.000000.\n");
}

// ---- BALANCE ----

// A CONST block 100+i giving `v` (AI constant v, K 1).
BlockSpec constant(std::int32_t id, double v) { return {CONST, id, {}, {v, 1}}; }

struct BalanceCase {
    const char* name;
    double ai;
    // Tracking signals TR1..TR8: connected ones come from CONST blocks; others use the constant.
    std::vector<std::pair<double, int>> connected; // value, TS of TR1.. in order
    // Would show up if it were counted: with select 1 the largest would be 999 instead of 70.
    double unconnectedConstant;                    // constant of TR of the first unconnected input
    int select;
    double high;
    double ao;
    // 0 while the demand is shared; 1 when no connected signal has TS 0, which includes having
    // none connected.
    int dout;
};

// Test names show the case's name.
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class BalanceCases : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceCases, Output)
{
    const BalanceCase& c = GetParam();
    RunFileBuilder b;
    std::vector<std::pair<std::int32_t, std::int32_t>> sources{{0, 0}};
    // 0 is AI, 1 to 8 the TR constants, 9 to 16 the TS values, 17 and 18 the output limits, 19 the
    // selection.
    std::vector<double> fields(20, 0.0);
    fields[0] = c.ai;
    // At most seven signals fit, since the slot after the last one must still be a TR constant.
    for (std::size_t i = 0; i < c.connected.size(); ++i) {
        const auto id = static_cast<std::int32_t>(100 + i);
        b.add(constant(id, c.connected[i].first));
        sources.push_back({id, 1});
        fields[9 + i] = c.connected[i].second;
    }
    // The next tracking input stays unconnected, with a large constant and TS 0.
    fields[1 + c.connected.size()] = c.unconnectedConstant;
    fields[17] = c.high;
    fields[18] = -1000;
    fields[19] = c.select;
    b.add({BALANCE, 1, sources, fields});
    TestStation s(b.bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(BALANCE, 1), c.ao);
    EXPECT_EQ(s.dout(BALANCE, 1), c.dout);
}

// S sums the signals with TS 1 and m counts those with TS 0, out of c connected. The share makes
// the average meet the demand: (40 + 55 + 55) / 3 = 50. Selection matters once all are tracking: 0
// mean, 1 largest, 2 smallest.
INSTANTIATE_TEST_SUITE_P(
    Balance, BalanceCases,
    ::testing::Values(
        // c = 3, S = 40, m = 2: (3*50 - 40) / 2.
        BalanceCase{"SharesTheDemand", 50, {{40, 1}, {10, 0}, {20, 0}}, 999, 0, 1000, 55, 0},
        BalanceCase{"AllTrackingLargest", 50, {{40, 1}, {70, 1}, {20, 1}}, 999, 1, 1000, 70, 1},
        BalanceCase{"AllTrackingSmallest", 50, {{40, 1}, {70, 1}, {20, 1}}, 999, 2, 1000, 20, 1},
        BalanceCase{"AllTrackingMean", 50, {{40, 1}, {70, 1}, {30, 1}}, 999, 0, 1000, 140.0 / 3, 1},
        BalanceCase{"NothingConnectedSmallestIsZero", 50, {}, 999, 2, 1000, 0, 1},
        BalanceCase{"NothingConnectedMeanKeepsTheOutput", 50, {}, 999, 0, 1000, 0, 1},
        BalanceCase{"LimitedToOutputHigh", 50, {{40, 1}, {10, 0}, {20, 0}}, 999, 0, 30, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- TRANS2, TRANS3 ----

// ANIN blocks 11, 12, 13 with the given values and point status words (no point is found, so
// the values and statuses stay as set here).
struct Transmitter {
    double value;
    std::int32_t status;
};

// Feeds one ANIN per transmitter, in order, to the block under test. `fields` must begin with an
// input constant for each of them; the caller does the scanning.
std::unique_ptr<TestStation> transmitterStation(TypeCode code, std::vector<double> fields,
                                               const std::vector<Transmitter>& tx)
{
    RunFileBuilder b;
    std::vector<std::pair<std::int32_t, std::int32_t>> sources;
    for (std::size_t i = 0; i < tx.size(); ++i) {
        const auto id = static_cast<std::int32_t>(11 + i);
        b.add({ANIN, id, {}, {999, 0}});
        sources.push_back({id, 1});
    }
    b.add({code, 1, sources, fields});
    auto s = std::make_unique<TestStation>(b.bytes());
    for (std::size_t i = 0; i < tx.size(); ++i) {
        const auto id = static_cast<std::int32_t>(11 + i);
        s->value(ANIN, id).setAnalogOutput(0, tx[i].value);
        // Byte 12 of the ANIN runtime record is the status by which the selection judges its
        // input; 0 counts as good.
        s->runtime(ANIN, id).bytes().set<std::int32_t>(12, tx[i].status);
    }
    return s;
}

struct TransCase {
    const char* name;
    TypeCode code;
    // sourceMode 0 is automatic, otherwise it is the number of the chosen transmitter. autoSelect
    // gives the mean (0), largest (1), smallest (2) or, in TRANS3, the median (3).
    int sourceMode, autoSelect;
    std::vector<Transmitter> tx;
    double ao;
    // DO1 and DO2. In automatic mode a deviating or bad transmitter sets alm; mre joins it when no
    // agreeing pair is left, except that TRANS2 accepts a single good transmitter without it.
    int alm, mre;
};

// Test names show the case's name.
void PrintTo(const TransCase& c, std::ostream* os) { *os << c.name; }

class TransCases : public ::testing::TestWithParam<TransCase> {};

TEST_P(TransCases, Outputs)
{
    const TransCase& c = GetParam();
    // Also the number of input constants that precede sourceMode in the record.
    const double n = c.code == TRANS2 ? 2 : 3;
    std::vector<double> fields(static_cast<std::size_t>(n), 0.0);
    // sourceMode, autoSelect, alarmDeviation 0.75 + dead band 0.25 (D = 1), safeValue -5.
    for (double v : {double(c.sourceMode), double(c.autoSelect), 0.75, 0.25, -5.0})
        fields.push_back(v);
    auto station = transmitterStation(c.code, fields, c.tx);
    TestStation& s = *station;
    s.scans(1);
    EXPECT_NEAR(s.ao(c.code, 1), c.ao, 1e-12);
    EXPECT_EQ(s.dout(c.code, 1, 0), c.alm);
    EXPECT_EQ(s.dout(c.code, 1, 1), c.mre);
}

// Either bit alone makes a transmitter bad.
constexpr std::int32_t kBad = 0x01, kBadRate = 0x02;

// Two good values that disagree are treated differently: TRANS2 still gives their mean, 10.5 for
// 10 and 11, but TRANS3 gives the safe value -5. In PairMean only 10 and 10.2 agree, so 20 is left
// out of the 10.1.
INSTANTIATE_TEST_SUITE_P(
    Trans, TransCases,
    ::testing::Values(
        TransCase{"Two_Mean", TRANS2, 0, 0, {{10, 0}, {10.5, 0}}, 10.25, 0, 0},
        TransCase{"Two_Larger", TRANS2, 0, 1, {{10, 0}, {10.5, 0}}, 10.5, 0, 0},
        TransCase{"Two_Smaller", TRANS2, 0, 2, {{10, 0}, {10.5, 0}}, 10, 0, 0},
        // Agreement needs a difference strictly below D.
        TransCase{"Two_DifferenceEqualToBand", TRANS2, 0, 0, {{10, 0}, {11, 0}}, 10.5, 1, 1},
        TransCase{"Two_SecondBad", TRANS2, 0, 0, {{10, 0}, {30, kBadRate}}, 10, 1, 0},
        TransCase{"Two_BothBad", TRANS2, 0, 0, {{10, kBad}, {30, kBad}}, -5, 1, 1},
        TransCase{"Two_ChosenGood", TRANS2, 2, 0, {{10, 0}, {30, 0}}, 30, 0, 0},
        TransCase{"Three_Median", TRANS3, 0, 3, {{10, 0}, {10.2, 0}, {20, 0}}, 10.2, 1, 0},
        TransCase{"Three_PairMean", TRANS3, 0, 0, {{10, 0}, {10.2, 0}, {20, 0}}, 10.1, 1, 0},
        TransCase{"Three_AllAgreeMean", TRANS3, 0, 0, {{10, 0}, {10.3, 0}, {10.6, 0}},
                  (10.6 + 10.3 + 10) * 0.3333333333333333, 0, 0},
        TransCase{"Three_AllAgreeLargest", TRANS3, 0, 1, {{10, 0}, {10.3, 0}, {10.6, 0}}, 10.6, 0, 0},
        TransCase{"Three_NoneAgree", TRANS3, 0, 0, {{10, 0}, {20, 0}, {30, 0}}, -5, 1, 1},
        TransCase{"Three_SecondBadMedianIsMean", TRANS3, 0, 3, {{10, 0}, {99, kBad}, {10.5, 0}}, 10.25, 1, 0},
        TransCase{"Three_TwoGoodDisagree", TRANS3, 0, 0, {{10, 0}, {99, kBad}, {20, 0}}, -5, 1, 1},
        TransCase{"Three_OneGood", TRANS3, 0, 0, {{10, kBad}, {99, kBad}, {20, 0}}, 20, 1, 1},
        TransCase{"Three_ChosenThird", TRANS3, 3, 0, {{10, 0}, {11, 0}, {20, 0}}, 20, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trans2, ChosenTransmitterGoingBadFallsBackToAutomatic)
{
    auto station = transmitterStation(TRANS2, {0, 0, 1, 0, 1, 0, 0}, {{10, 0}, {12, 0}});
    TestStation& s = *station;
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(TRANS2, 1), 10);
    // With the chosen transmitter bad only ANIN 12 is left, so the output moves to 12.
    s.runtime(ANIN, 11).bytes().set<std::int32_t>(12, kBad);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(TRANS2, 1), 12);
    EXPECT_EQ(s.dout(TRANS2, 1, 0), 1);
    // Offset 208 follows the two 8-byte input constants that start at 192.
    EXPECT_EQ(fixture::param<std::int32_t>(s, TRANS2, 1, 208), 0) << "sourceMode written back to 0";
    // A good status does not restore the choice, because the parameter itself was overwritten.
    s.runtime(ANIN, 11).bytes().set<std::int32_t>(12, 0);
    s.scans(1);
    EXPECT_EQ(fixture::param<std::int32_t>(s, TRANS2, 1, 208), 0) << "until set again";
}

TEST(Trans2, InputNotFromAninIsBad)
{
    RunFileBuilder b;
    b.add(constant(11, 4));
    // PV1 from a CONST, PV2 unconnected: both bad, so the safe value.
    b.add({TRANS2, 1, {{11, 1}}, {0, 0, 0, 0, 1, 0, 7}});
    TestStation s(b.bytes());
    s.scans(1);
    // The 4 from the CONST is passed over for the safe value, the last field.
    EXPECT_DOUBLE_EQ(s.ao(TRANS2, 1), 7);
    EXPECT_EQ(s.dout(TRANS2, 1, 1), 1);
}

} // namespace
