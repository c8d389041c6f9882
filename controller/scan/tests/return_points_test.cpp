/*
 * Builds small stations in memory and checks how LDO values come back through LDI, what DFQC
 * reports about an ANIN source, and how IB2 derives its two outputs. The builder turns block
 * records into run-file bytes, the station loads them, and a scan runs the blocks in the order
 * they were added. Between scans the tests patch constants by byte offset and write hold or force
 * bits into the runtime bytes, so later steps build on the state left by earlier ones.
 */
#include "controller/scan/tests/control_test_support.h"

#include <gtest/gtest.h>

#include <ostream>

using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

TEST(ReturnPoints, LdoKeepsTheLow16BitsForItsLdis)
{
    RunFileBuilder b;
    b.add({LDI, 1, {}, {0, 0, 20}}); // before its LDO: sees the previous scan
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464 is what remains.
    b.add({LDO, 20, {}, {70000}});
    b.add({LDI, 2, {}, {0, 0, 20}}); // after it: this scan
    b.add({LDI, 3, {}, {0, 0, 99}}); // no such LDO
    TestStation s(b.bytes());
    s.scans(1);
    EXPECT_EQ(s.runtime(LDO, 20).bytes().get<std::int16_t>(0), 4464);
    EXPECT_EQ(s.dout(LDI, 1), 0);
    EXPECT_EQ(s.dout(LDI, 2), 4464);
    EXPECT_EQ(s.dout(LDI, 3), 0);
    s.scans(1);
    EXPECT_EQ(s.dout(LDI, 1), 4464);

    // Byte 192 is the first constant. LDI 1 still shows 4464 after the next scan because it runs
    // before the LDO, while LDI 2 already shows 1.
    fixture::setParam<std::int32_t>(s, LDO, 20, 192, 1);
    s.scans(1);
    EXPECT_EQ(s.dout(LDI, 1), 4464);
    EXPECT_EQ(s.dout(LDI, 2), 1);
    // -1 stays -1 through the int16 (sign-extended).
    fixture::setParam<std::int32_t>(s, LDO, 20, 192, -1);
    s.scans(1);
    EXPECT_EQ(s.dout(LDI, 2), -1);
}

TEST(ReturnPoints, LdiHoldAndForce)
{
    RunFileBuilder b;
    b.add({LDO, 20, {}, {1}});
    b.add({LDI, 2, {}, {0, 0, 20}});
    TestStation s(b.bytes());
    s.scans(1);
    // The source drops to 0 below, so a 1 that stays proves the hold.
    s.runtime(LDI, 2).bytes().set<std::uint32_t>(0, outputHoldBit(0));
    fixture::setParam<std::int32_t>(s, LDO, 20, 192, 0);
    s.scans(1);
    EXPECT_EQ(s.dout(LDI, 2), 1) << "held";
    s.value(LDI, 2).setForcedDigital(0, 5);
    // This write replaces the whole word, so the hold bit goes as the force bit comes. The forced
    // 5 then wins over the source's 0.
    s.runtime(LDI, 2).bytes().set<std::uint32_t>(0, outputForceBit(0));
    s.scans(1);
    EXPECT_EQ(s.dout(LDI, 2), 5);
}

TEST(Dfqc, ReportsTheBadSourceBitOfTheAninPoint)
{
    RunFileBuilder b;
    b.add({ANIN, 11, {}, {999, 0}});
    b.add({CONST, 12, {{11, 1}}, {0, 1}});
    b.add({DFQC, 1, {{11, 1}}, {0}});
    b.add({DFQC, 2, {{12, 1}}, {0}}); // through an intermediate block
    b.add({DFQC, 3, {}, {0}});        // not connected
    TestStation s(b.bytes());
    auto setStatus = [&](std::int32_t v) { s.runtime(ANIN, 11).bytes().set<std::int32_t>(12, v); };
    setStatus(0x01);
    s.scans(1);
    EXPECT_EQ(s.dout(DFQC, 1), 1);
    setStatus(0x02);
    s.scans(1);
    EXPECT_EQ(s.dout(DFQC, 1), 0) << "BadRateBit alone";
    // The 7 is a marker: a run that returns -2 must leave the output untouched.
    s.value(DFQC, 2).setDigitalOutput(0, 7);
    EXPECT_EQ(fixture::runOnce(s, DFQC, 2), -2);
    EXPECT_EQ(s.dout(DFQC, 2), 7) << "kept";
    EXPECT_EQ(s.runtime(DFQC, 2).bytes().get<std::int16_t>(4), 0) << "not counted";
    EXPECT_EQ(fixture::runOnce(s, DFQC, 3), -2);
    EXPECT_EQ(fixture::runOnce(s, DFQC, 1), 0);
}

struct Ib2Case {
    const char* name;
    // X, BIAS, YH, YL, TR1, TR2, TS1, TS2
    std::vector<double> fields;
    double y1, y2;
};

// Test names show the case's name.
void PrintTo(const Ib2Case& c, std::ostream* os) { *os << c.name; }

class Ib2Cases : public ::testing::TestWithParam<Ib2Case> {};

TEST_P(Ib2Cases, Outputs)
{
    const Ib2Case& c = GetParam();
    TestStation s(RunFileBuilder().add({IB2, 1, {}, c.fields}).bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(IB2, 1, 0), c.y1);
    EXPECT_DOUBLE_EQ(s.ao(IB2, 1, 1), c.y2);
}

// Untracked outputs are X + BIAS and X - BIAS. Tracking one output mirrors the other around X: TR1
// = 60 gives Y2 = 2 * 50 - 60 = 40. The mirror uses the unlimited TR1, so YH = 58 cuts Y1 to 58
// but leaves Y2 at 40. In LowLimit, 10 - 20 = -10 is raised to YL = 0.
INSTANTIATE_TEST_SUITE_P(
    Ib2, Ib2Cases,
    ::testing::Values(Ib2Case{"Symmetric", {50, 5, 100, 0, 0, 0, 0, 0}, 55, 45},
                      Ib2Case{"FirstTracked", {50, 5, 100, 0, 60, 0, 1, 0}, 60, 40},
                      Ib2Case{"FirstTrackedAboveHigh", {50, 5, 58, 0, 60, 0, 1, 0}, 58, 40},
                      Ib2Case{"SecondTracked", {50, 5, 100, 0, 0, 30, 0, 1}, 70, 30},
                      Ib2Case{"BothTracked", {50, 5, 100, 0, 20, 30, 1, 1}, 20, 30},
                      Ib2Case{"OtherSwitchValuesKeep", {50, 5, 100, 0, 20, 30, 2, 0}, 0, 0},
                      Ib2Case{"LowLimit", {10, 20, 100, 0, 0, 0, 0, 0}, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ib2, ForcedOutputIsLimitedAndOverflowUsesOutputZero)
{
    TestStation s(RunFileBuilder().add({IB2, 1, {}, {50, 5, 80, 0, 0, 0, 0, 0}}).bytes());
    s.scans(1);
    s.value(IB2, 1).setForcedAnalog(0, 100);
    s.runtime(IB2, 1).bytes().set<std::uint32_t>(0, outputForceBit(0));
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(IB2, 1, 0), 80);

    s.runtime(IB2, 1).bytes().set<std::uint32_t>(0, 0);
    // The limits are opened wide so that large results reach the overflow check instead of being
    // cut first.
    fixture::setParam<double>(s, IB2, 1, 208, 1e9);  // YH
    fixture::setParam<double>(s, IB2, 1, 216, -1e9); // YL
    fixture::setParam<double>(s, IB2, 1, 200, 3e6);  // BIAS: Y2 = 50 - 3e6
    EXPECT_EQ(fixture::runOnce(s, IB2, 1), -1) << "Y1 is checked first";
    fixture::setParam<double>(s, IB2, 1, 200, 0.0);
    fixture::setParam<double>(s, IB2, 1, 192, -3e6);
    fixture::setParam<double>(s, IB2, 1, 200, -4e6); // Y1 = -7e6 < Y2 = 1e6
    EXPECT_EQ(fixture::runOnce(s, IB2, 1), -2);
    // The whole word is compared, so no other overflow bit may remain beside this one.
    EXPECT_EQ(s.runtime(IB2, 1).bytes().get<std::uint32_t>(0), overflowLowBit(0));
    // High overflow also returns -1, so the trace text is what identifies the bad index.
    EXPECT_EQ(fixture::runOnce(s, IB2, 99), -1);
    EXPECT_NE(s.trace.str().find("wrong the index is -1\n"), std::string::npos);
}

} // namespace
