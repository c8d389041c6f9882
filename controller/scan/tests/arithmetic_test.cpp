/*
 * Builds small run files in memory, loads each into a TestStation and scans it, then compares the
 * blocks' outputs, runtime records and trace text. The hand-written tests follow one station over
 * its scans, some editing constants or status bits in between, so their later steps depend on the
 * state left by earlier ones. The table suite builds a fresh station per row and looks only at the
 * result after two scans.
 */
#include "controller/testing/run_file_builder.h"
#include "controller/testing/test_station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using fixture::BlockSpec;
using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// ADD 10 counts up (its AI1 reads its own output of the previous scan, AI2 is 1); SUB 20 = 2 * ADD
// - 0.5 reads this scan's ADD; DIV 30 = SUB / 2 runs first and so reads the previous scan's SUB.
TEST(Arithmetic, ChainSeesThisScanBeforeAndPreviousScanAfter)
{
    RunFileBuilder b;
    // Blocks run in the order they are added. Placed after SUB, DIV would read this scan's value
    // and the first row would end in 0.75 instead of 0.
    b.add({DIV, 30, {{20, 1}}, {0, 2, 1, 1, 0}});
    b.add({ADD, 10, {{10, 1}}, {0, 1, 0, 0, 1, 1, 1, 1}});
    b.add({SUB, 20, {{10, 1}}, {0, 0.5, 2, 1}});
    TestStation s(b.bytes());
    // Rows are scans, columns ADD, SUB, DIV. In the second scan DIV takes the old SUB, 1.5 / 2 =
    // 0.75; then ADD gives 1 + 1 = 2 and SUB 2 * 2 - 0.5 = 3.5.
    const double expected[3][3] = {{1, 1.5, 0}, {2, 3.5, 0.75}, {3, 5.5, 1.75}};
    for (const auto& e : expected) {
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(ADD, 10), e[0]);
        EXPECT_DOUBLE_EQ(s.ao(SUB, 20), e[1]);
        EXPECT_DOUBLE_EQ(s.ao(DIV, 30), e[2]);
    }
}

TEST(Arithmetic, UnconnectedAndUnlistedSourcesUseTheConstant)
{
    RunFileBuilder b;
    // AI1 from an AO terminal (ANOP, not a source kind), AI2 from nothing; constants 7 and 3.
    b.add({TypeCode::ANOP, 5, {}, {1.0, 0}});
    // The run file holds no block 99. With both constants in use the output is 7 * 1 - 3 * 1 = 4.
    b.add({SUB, 20, {{5, 1}, {99, 1}}, {7, 3, 1, 1}});
    TestStation s(b.bytes());
    s.scans(2);
    EXPECT_DOUBLE_EQ(s.ao(SUB, 20), 4.0);
}

TEST(Arithmetic, HoldForceBothAndRelease)
{
    RunFileBuilder b;
    b.add({ADD, 10, {}, {2, 0, 0, 0, 1, 1, 1, 1}});
    TestStation s(b.bytes());
    s.scans(1);
    ASSERT_DOUBLE_EQ(s.ao(ADD, 10), 2.0);
    auto status = [&] { return s.runtime(ADD, 10).bytes().get<std::uint32_t>(16); };
    auto setStatus = [&](std::uint32_t v) { s.runtime(ADD, 10).bytes().set<std::uint32_t>(16, v); };
    // Offset 192 is the constant of AI1; with gain 1 and the other inputs 0 it becomes the output
    // unchanged.
    auto setInput = [&](double v) { s.tables->blocks.parameter(ADD, 0).setField<double>(192, v); };

    setStatus(outputHoldBit(0));
    setInput(9);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 2.0) << "held at the last in-range value";

    s.value(ADD, 10).setForcedAnalog(0, 5.0);
    setStatus(outputForceBit(0));
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 5.0);

    setStatus(outputHoldBit(0) | outputForceBit(0));
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 5.0) << "force wins over hold";

    // The input has been 9 since the hold began, so it shows as soon as the bits are cleared.
    setStatus(0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 9.0);
    EXPECT_EQ(status(), 0u);
}

TEST(Arithmetic, OverflowClampsSetsTheBitAndKeepsTheHeldCopy)
{
    RunFileBuilder b;
    b.add({ADD, 10, {}, {12, 0, 0, 0, 1, 1, 1, 1}});
    TestStation s(b.bytes());
    // This in-range scan stores 12 in the held copy at byte 24, which the overflow below must
    // leave alone.
    s.scans(1);
    auto rt = [&] { return s.runtime(ADD, 10).bytes(); };
    s.tables->blocks.parameter(ADD, 0).setField<double>(192, 3000000.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 1000000.0);
    EXPECT_EQ(rt().get<std::uint32_t>(16), overflowHighBit(0));
    EXPECT_DOUBLE_EQ(rt().get<double>(24), 12.0);
    // The 0 is the instance index, not the block id 10.
    EXPECT_EQ(s.trace.str(), "Overflow in ADD 0!!!!!!!\n");

    s.tables->blocks.parameter(ADD, 0).setField<double>(192, -3000000.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), -1000000.0);
    // Comparing the whole word also proves that the high bit of the previous scan is gone.
    EXPECT_EQ(rt().get<std::uint32_t>(16), overflowLowBit(0));

    s.tables->blocks.parameter(ADD, 0).setField<double>(192, 4.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 4.0);
    EXPECT_EQ(rt().get<std::uint32_t>(16), 0u);
    EXPECT_DOUBLE_EQ(rt().get<double>(24), 4.0);
}

TEST(Arithmetic, AddCounterWrapsAbove10000ToFive)
{
    RunFileBuilder b;
    b.add({ADD, 10, {}, {}});
    b.add({SUB, 20, {}, {}});
    TestStation s(b.bytes());
    // The first scan counts on from these presets instead of clearing them. ADD counts at byte 0
    // and SUB at byte 20, and they restart differently: 10000 becomes 5, 9999 becomes 10.
    s.runtime(ADD, 10).bytes().set<std::int32_t>(0, 10000);
    s.runtime(SUB, 20).bytes().set<std::int32_t>(20, 9999);
    s.scans(1);
    EXPECT_EQ(s.runtime(ADD, 10).bytes().get<std::int32_t>(0), 5);
    EXPECT_EQ(s.runtime(SUB, 20).bytes().get<std::int32_t>(20), 10);
}

struct KindCase {
    const char* name;
    TypeCode code;
    // Input constants first, then the coefficients. The order of the inputs depends on the kind:
    // EXP {3, 2, 3, 1} is 3 * 2^3 + 1 = 25, but POWER {3, 2, 2, 1} is 2 * 3^2 + 1 = 19.
    std::vector<double> fields;
    double expected;
    const char* trace = "";
};

class ArithmeticKinds : public ::testing::TestWithParam<KindCase> {};

// One block per case, AO1 after two scans (previous output 0 where a kind keeps it).
TEST_P(ArithmeticKinds, Output)
{
    const KindCase& c = GetParam();
    RunFileBuilder b;
    b.add({c.code, 10, {}, c.fields});
    TestStation s(b.bytes());
    s.scans(2);
    const double v = s.ao(c.code, 10);
    // NaN fails a tolerance comparison, so it needs its own check.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(v)) << v;
    else
        EXPECT_NEAR(v, c.expected, 1e-12);
    // Both scans report, so an overflowing case expects its message twice; the empty default
    // demands no message.
    EXPECT_EQ(s.trace.str(), c.trace);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = std::numbers::pi;

// DIV keeps its output for a divisor input of 1e-16 but divides by 2e-15. A zero K2 does reach the
// division: 6 / 0 clamps high, and 0 / 0 passes as NaN without a message. Below its cut-off SQRT
// gives 0 without the offset. For NL with base 1, ln 0.5 / ln 1 is minus infinity and clamps low.
// ASIN limits 2 to 1, so 2 * pi / 2 + 1. MATHS is a polynomial, constant term first: 1 + 2 + 4 + 8
// + 16 + 32 = 63 at input 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ArithmeticKinds,
    ::testing::Values(KindCase{"AddAllFour", ADD, {1, 2, 3, 4, 1, 10, 100, 1000}, 4321},
                      KindCase{"Sub", SUB, {5, 2, 3, 4}, 7},
                      KindCase{"Mult", MULT, {2, 3, 2, 0.5, 1}, 7},
                      KindCase{"DivByZeroKeeps", DIV, {6, 0, 1, 1, 0}, 0},
                      KindCase{"DivByTinyKeeps", DIV, {6, 1e-16, 1, 1, 0}, 0},
                      KindCase{"DivBySmall", DIV, {6e-15, 2e-15, 1, 1, 1}, 4},
                      KindCase{"DivZeroK2Clamps", DIV, {6, 1, 1, 0, 0}, 1000000, "Overflow!!!!!!!\nOverflow!!!!!!!\n"},
                      KindCase{"DivZeroByZeroIsNaN", DIV, {0, 1, 0, 0, 0}, kNaN},
                      KindCase{"SqrtBelowCutOff", SQRT, {0.4, 0.5, 2, 1}, 0},
                      KindCase{"Sqrt", SQRT, {4, 0.5, 2, 1}, 5},
                      KindCase{"SqrtNegative", SQRT, {-4, -10, 2, 1}, 0},
                      KindCase{"SqrtNaN", SQRT, {kNaN, 0, 2, 1}, 0},
                      KindCase{"Abs", ABS, {-3, 2, 1}, 7},
                      KindCase{"ExpZeroZero", EXP, {0, 0, 3, 1}, 4},
                      KindCase{"Exp", EXP, {3, 2, 3, 1}, 25},
                      KindCase{"ExpOverflow", EXP, {100, 10, 1, 0}, 1000000, "Overflow in EXP 0!!!!!!!\nOverflow in EXP 0!!!!!!!\n"},
                      KindCase{"PowerZeroZero", POWER, {0, 0, 3, 1}, 4},
                      KindCase{"Power", POWER, {3, 2, 2, 1}, 19},
                      KindCase{"NlOfZero", NL, {0, 10, 1, 5}, 0},
                      KindCase{"NlNegative", NL, {-5, 10, 1, 5}, 0},
                      KindCase{"Nl", NL, {100, 10, 3, 1}, 7},
                      KindCase{"NlBaseOneClampsLow", NL, {0.5, 1, 1, 0}, -1000000, "Overflow in NL 0!!!!!!!\nOverflow in NL 0!!!!!!!\n"},
                      KindCase{"Sine", SIN, {kPi / 2, 0, 2, 1}, 3},
                      KindCase{"Cosine", SIN, {0, 1, 2, 1}, 3},
                      KindCase{"Tangent", SIN, {kPi / 4, 2, 2, 1}, 3},
                      KindCase{"SinUnknownFunctionKeeps", SIN, {1, 3, 2, 1}, 0},
                      KindCase{"ArcsineLimited", ASIN, {2, 0, 2, 1}, kPi + 1},
                      KindCase{"ArccosineLimited", ASIN, {-2, 1, 1, 0}, kPi},
                      KindCase{"Arctangent", ASIN, {1, 2, 4, 0}, kPi},
                      KindCase{"MathsAtZero", MATHS, {0, 3, 1, 1, 1, 1, 1}, 3},
                      KindCase{"MathsAllOnes", MATHS, {2, 1, 1, 1, 1, 1, 1}, 63}),
    [](const auto& info) { return std::string(info.param.name); });

// A first scan that runs no block pass (frozen) must not leave the blocks without instances.
TEST(Arithmetic, FirstPassLastsUntilABlockPassRan)
{
    RunFileBuilder b;
    b.add({ADD, 10, {}, {2, 0, 0, 0, 1, 1, 1, 1}});
    TestStation s(b.bytes());
    s.flags.run = 0;
    s.scans(1);
    EXPECT_TRUE(s.scan->firstPass());
    // 0 instead of 2 shows that ADD has not run yet.
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 0.0);
    s.flags.run = 1;
    s.scans(2);
    EXPECT_FALSE(s.scan->firstPass());
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 2.0);
}

} // namespace
