/*
 * Runs one SNC block per test in a TestStation and checks its output, stored weights and trace
 * text against sums worked out by hand. Each test builds its record with snc(), scans it, then
 * reads the output through s.ao() and the state straight from the bytes of the runtime record.
 * With all four weights at 1 the output is gain term * (SP + e + de + sum e dt) / 4, where e = SP
 * - PV and dt = 0.5. State carries over between scans, so the order of scans and parameter writes
 * matters.
 */
#include "controller/scan/tests/control_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// SNC fields: PV, SP, TR, STR, learningRate, gain, gainCorrection, five unused, amPointPV, amPointSP,
// amPointAO, DM point.
std::vector<double> snc(double pv, double sp, double eta, double k, double c, double amAo = 0)
{
    // Each record names AM points 31 and 32, but only the first test supplies point tables; the
    // others rely on the block running without them.
    return {pv, sp, 0, 0, eta, k, c, 0, 0, 0, 0, 0, 31, 32, amAo, 0};
}

// The weights follow u (byte 24) as four doubles, weight i at byte 32 + 8 i, so i must stay within
// 0 to 3.
double weight(TestStation& s, int i) { return s.runtime(SNC, 1).bytes().get<double>(32 + 8 * static_cast<std::size_t>(i)); }

TEST(Snc, FirstScanFormulaAndTrace)
{
    // e = 4: (K + c K e^3 / SP^2) (SP + 2.5 e) / 4 = (2 + 0.5*2*64/100) * 20 / 4 = 13.2.
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(6, 10, 0.1, 2, 0.5, 33)}).bytes(),
                  fixture::amDmPoints({31, 32, 33}));
    s.scans(1);
    EXPECT_NEAR(s.ao(SNC, 1), 13.2, 1e-12);
    EXPECT_EQ(s.trace.str(), "start MoSNC\nThe Output of SNC Model 0 is 13.200000.\n");
    const auto& am = s.tables->points.am.states;
    EXPECT_DOUBLE_EQ(am[0].value, 6);
    EXPECT_DOUBLE_EQ(am[1].value, 10);
    EXPECT_NEAR(am[2].value, 13.2, 1e-12);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(weight(s, i), 1.0) << "nothing learned with u = 0";
}

TEST(Snc, FixedWeightsWithoutLearning)
{
    // eta 0, K 1, c 0, SP 10, e 2: (SP + e + de + sum e dt) / 4 per scan.
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(8, 10, 0, 1, 0)}).bytes());
    double integral = 0, previous = 0;
    // Scan 1 gives (10 + 2 + 2 + 1) / 4 = 3.75 and scan 2 (10 + 2 + 0 + 2) / 4 = 3.5. The error is
    // constant, so its change counts once; after that the integral adds 0.25 per scan.
    for (int i = 0; i < 4; ++i) {
        s.scans(1);
        integral += 0.5 * 2;
        EXPECT_NEAR(s.ao(SNC, 1), (10 + 2 + (2 - previous) + integral) / 4, 1e-12) << i;
        previous = 2;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(weight(s, i), 1.0);
}

TEST(Snc, WeightsLearnFromTheError)
{
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(8, 10, 0.01, 1, 0)}).bytes());
    s.scans(1);
    const double u = s.ao(SNC, 1); // (10 + 5) / 4
    // Learning uses the u of the scan before, so the weights first move here. With u = 3.75 they
    // become 1.75, 1.15, 1.15 and 1.075.
    s.scans(1);
    // x1 = 10, x2 = 2, x3 = 2, x4 = 1 of the first scan.
    EXPECT_DOUBLE_EQ(weight(s, 0), 1 + 0.01 * 2 * 10 * u);
    EXPECT_DOUBLE_EQ(weight(s, 1), 1 + 0.01 * u * 2 * 2);
    EXPECT_DOUBLE_EQ(weight(s, 2), 1 + 0.01 * 2 * 2 * u);
    EXPECT_DOUBLE_EQ(weight(s, 3), 1 + 0.01 * 1 * 2 * u);
}

TEST(Snc, ZeroSetpointUsesTheGainAlone)
{
    // SP 0, PV -4: e = 4, gain term K = 3 (no division by SP^2): 3 (0 + 2.5*4) / 4.
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(-4, 0, 0, 3, 0.5)}).bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(SNC, 1), 7.5);
    s.scans(3);
    EXPECT_TRUE(std::isfinite(s.ao(SNC, 1)));
}

TEST(Snc, VanishedWeightsStartAgainFromOne)
{
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(8, 10, 0, 1, 0)}).bytes());
    // Cleared before the first scan, the weights must not drag the output to 0: it has to match a
    // fresh block, (10 + 2 + 2 + 1) / 4 = 3.75.
    for (int i = 0; i < 4; ++i)
        s.runtime(SNC, 1).bytes().set<double>(32 + 8 * static_cast<std::size_t>(i), 0.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(SNC, 1), 3.75);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(weight(s, i), 1.0);
}

TEST(Snc, NoInfinityOrNanReachesTheOutput)
{
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(8, 10, 0, 1, 0)}).bytes());
    s.scans(1);
    const double before = s.ao(SNC, 1);
    fixture::setParam<double>(s, SNC, 1, 192, std::numeric_limits<double>::quiet_NaN());
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(SNC, 1), before) << "a NaN input changes nothing";
    fixture::setParam<double>(s, SNC, 1, 192, 8.0);
    fixture::setParam<double>(s, SNC, 1, 200, 1e-300); // SP^2 underflows: the gain term overflows
    fixture::setParam<double>(s, SNC, 1, 236, 1.0);
    s.scans(1);
    EXPECT_TRUE(std::isfinite(s.ao(SNC, 1)));
    // A NaN or infinity kept in the state by the scans above would show up in the next output even
    // though the inputs are finite again.
    fixture::setParam<double>(s, SNC, 1, 200, 10.0);
    fixture::setParam<double>(s, SNC, 1, 236, 0.0);
    s.scans(1);
    EXPECT_TRUE(std::isfinite(s.ao(SNC, 1)));
    EXPECT_NE(s.ao(SNC, 1), before) << "recovers with finite inputs";
}

TEST(Snc, OverflowClampsAndSkipsTheOutputLine)
{
    TestStation s(RunFileBuilder().add({SNC, 1, {}, snc(0, 4e6, 0, 1, 0)}).bytes());
    // The raw result is (4e6 + 2.5 * 4e6) / 4 = 3.5e6, above the limit of 1000000.
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(SNC, 1), 1000000);
    EXPECT_EQ(s.trace.str(), "start MoSNC\nOverflow!!!!!!!\n");
    EXPECT_DOUBLE_EQ(s.runtime(SNC, 1).bytes().get<double>(24), 3.5e6) << "u keeps the unclamped value";
}

} // namespace
