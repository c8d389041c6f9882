/*
 * Checks the terminal blocks that copy values between the station's point tables and the block
 * diagram. Most checks are table-driven: a TerminalCase names one block and a list of scans, and
 * the Terminals test applies each step's parameters and point state, scans through runSteps, then
 * compares outputs, point 7, the first input and finally the whole trace. withTable picks the
 * table that belongs to the block type, so one loop serves all of them. The plain tests at the end
 * read runtime record bytes, call routines directly and run a two-block chain.
 */
#include "controller/scan/tests/block_script.h"

#include <limits>

using namespace script;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;
// NaN marks "not given" because every ordinary number, 0 and negatives included, is a valid point
// value. It compares unequal even to itself, so it has to be tested with std::isnan.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
// The second place means index 1, which the tests use directly as states[1]. Point 3 sits in front
// so that a block which ignores the point number and takes the first entry is caught.
constexpr std::int32_t kPoint = 7; // the point the terminals name, second in every table

// Every point table holds point 3 (value 0) and point 7; the AI, RT and TC points 7 differ.
PointTables stationPoints()
{
    PointTables p;
    // Generic because the tables hold different value types; the cast to V turns the double into
    // whatever the table stores. Records and states are parallel arrays, so both are resized
    // together and share an index.
    auto add = [](auto& table, double first, double second) {
        table.records.resize(2);
        table.states.resize(2);
        table.records[0].pointId = 3;
        table.records[1].pointId = kPoint;
        using V = decltype(table.states[0].value);
        table.states[0].value = static_cast<V>(first);
        table.states[1].value = static_cast<V>(second);
    };
    // The three analog inputs get different values, so an ANIN that reads the wrong list shows it:
    // 12.5, 55 or 300.
    add(p.ai, 0, 12.5);
    add(p.rt, 0, 55);
    add(p.tc, 0, 300);
    add(p.ao, 0, 0);
    add(p.di, 0, 1);
    add(p.dout, 0, 0);
    for (auto& st : p.dout.states)
        st.pulseIdle = 1; // no DO pulse running
    add(p.am, 0, 0);
    add(p.dm, 0, 0);
    add(p.tm, 0, 0);
    return p;
}

// Calls `f` with the point table a terminal of `code` uses (ANIN: by its point list).
template <class F>
void withTable(PointTables& p, TypeCode code, std::int32_t list, F&& f)
{
    // For an ANIN list other than 0, 1 or 2, `f` is not called at all, so a step's point values
    // and point checks are skipped without a failure. The case with list 3 therefore checks only
    // the output.
    switch (code) {
    case ANIN:
        if (list == 0)
            f(p.ai);
        else if (list == 1)
            f(p.rt);
        else if (list == 2)
            f(p.tc);
        return;
    case ANOP: f(p.ao); return;
    case DGIN: f(p.di); return;
    case DGOP: f(p.dout); return;
    case IOAM: f(p.am); return;
    case IODM: f(p.dm); return;
    case IOTM: f(p.tm); return;
    default: return;
    }
}

// One scan of a case: what to change before it and what to expect after it. Defaults mean "leave
// alone" or "do not check", so a step spells out only what matters to it.
struct TerminalStep {
    Sets set{};
    // Point 7 before the scan (NaN, -1: left alone).
    double pointValue = kUnset;
    // -1 rather than 0 stands for "left alone", since 0 is a real setting: it clears hold and
    // force, as in the second scan of ForcedPointIsShownAndKept.
    std::int32_t pointFlags = -1;
    // Expected after the scan: outputs, point 7's value, AI1 / DI1, statusWord (NaN, -1: unchecked).
    std::vector<double> ao{};
    std::vector<std::int32_t> dout{};
    double point = kUnset;
    double input = kUnset;
    std::int64_t status = -1;
    // 0 is a real command too: in HoldAndForce it releases the output, which then follows the
    // point to 20.
    std::int64_t command = -1;
    std::vector<double> forcedAo{};
};

// A block type, its record fields and the scans to run in order on one station, so later steps see
// the state left by earlier ones.
struct TerminalCase {
    const char* name;
    TypeCode code;
    std::vector<double> fields;
    std::vector<TerminalStep> steps;
    // Compared with the text of all scans together. The empty default is itself a check: the case
    // must print nothing.
    const char* trace = "";
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TerminalCase. Without it a failing case is printed as raw bytes.
void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }
// GoogleTest accepts only letters, digits and underscores here, and names must be unique within
// one instantiation. WritesThePoint may recur because the prefix (Anop, Ioam, ...) differs.
std::string terminalName(const ::testing::TestParamInfo<TerminalCase>& info) { return info.param.name; }

// The plain TEST cases below reuse the suite name but not this class. Parameterized suites carry
// their prefix, as in Anin/Terminals, so the two kinds do not clash.
class Terminals : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(Terminals, Scans)
{
    const TerminalCase& c = GetParam();
    fixture::RunFileBuilder b;
    b.add({c.code, kBlockId, {}, c.fields});
    fixture::TestStation s(b.bytes(), stationPoints());
    // These types take an analog AI1; the other types that give an expected input, such as DGOP,
    // take a digital DI1.
    const bool analogIn = c.code == ANOP || c.code == IOAM || c.code == IOTM;
    for (std::size_t n = 0; n < c.steps.size(); ++n) {
        SCOPED_TRACE("scan " + std::to_string(n + 1));
        const TerminalStep& st = c.steps[n];
        for (const auto& [offset, v] : st.set)
            setRunField(s, c.code, kBlockId, offset, v);
        // Read again on each scan, after the step's parameters are written, so the table follows
        // the list now in the record. Byte 196 holds pointList, right after pointNumber at 192.
        const std::int32_t list = c.code == ANIN ? s.tables->blocks.parameter(ANIN, 0).field<std::int32_t>(196) : 0;
        // Must come before the scan: input terminals read the point during it, and output
        // terminals look at its hold and force flags before they write.
        withTable(s.tables->points, c.code, list, [&](auto& table) {
            using V = decltype(table.states[1].value);
            if (!std::isnan(st.pointValue))
                table.states[1].value = static_cast<V>(st.pointValue);
            if (st.pointFlags >= 0)
                table.states[1].flags = st.pointFlags;
        });
        // One step is passed at a time so that the point table can be prepared and checked around
        // each scan. The step's `set` is left out because it has been applied above.
        runSteps(s, c.code, kBlockId,
                 {{.ao = st.ao, .dout = st.dout, .status = st.status, .command = st.command, .forcedAo = st.forcedAo}});
        // Compared as double, which holds every int32 exactly, so the integer tables need no
        // tolerance either.
        withTable(s.tables->points, c.code, list, [&](auto& table) {
            if (!std::isnan(st.point)) {
                EXPECT_EQ(static_cast<double>(table.states[1].value), st.point) << "point value";
            }
        });
        // The input is read after the scan because the overflow clamp changes it in place: an IOAM
        // input of 2000000 reads back as 1000000.
        if (!std::isnan(st.input)) {
            if (analogIn)
                EXPECT_EQ(s.value(c.code, kBlockId).analogInput(0), st.input) << "AI1";
            else
                EXPECT_EQ(s.value(c.code, kBlockId).digitalInput(0), st.input) << "DI1";
        }
    }
    EXPECT_EQ(s.trace.str(), c.trace);
}

// These bits go into the flags of a point. They are separate from outputHoldBit and
// outputForceBit, which a command applies to the output of a block. An ANOP with AI1 = 3.5 and a
// point forced at 42 outputs 42 and leaves the point alone; once the flags are cleared it writes
// 3.5 to the point, while its output stays at 42.
constexpr std::int32_t kHeld = kHoldBit, kForced = kForceBit;

// ANIN: pointNumber, pointList.
INSTANTIATE_TEST_SUITE_P(
    Anin, Terminals,
    ::testing::Values(
        TerminalCase{"ReadsAi", ANIN, {kPoint, 0}, {{.ao = {12.5}}, {.pointValue = -4, .ao = {-4}, .status = 0}}},
        TerminalCase{"ReadsRtNotTheAiOfTheSameNumber", ANIN, {kPoint, 1}, {{.ao = {55}}}},
        TerminalCase{"ReadsTc", ANIN, {kPoint, 2}, {{.ao = {300}}}},
        TerminalCase{"OtherListReadsNothing", ANIN, {kPoint, 3}, {{.ao = {0}}}},
        TerminalCase{"MissingPointKeepsTheOutput", ANIN, {kPoint, 0},
                     {{.ao = {12.5}}, {.set = ints(192, {99}), .pointValue = 1, .ao = {12.5}}}},
        TerminalCase{"HoldAndForce", ANIN, {kPoint, 0},
                     {{.ao = {12.5}},
                      {.pointValue = 20, .ao = {12.5}, .command = outputHoldBit(0)},
                      {.ao = {5}, .command = outputHoldBit(0) | outputForceBit(0), .forcedAo = {5}},
                      {.ao = {20}, .command = 0}}},
        TerminalCase{"Overflow", ANIN, {kPoint, 0},
                     {{.pointValue = 2000000, .ao = {1000000}, .status = overflowHighBit(0)},
                      {.pointValue = -2000000, .ao = {-1000000}, .status = overflowLowBit(0)},
                      {.pointValue = 3, .ao = {3}, .status = 0}},
                     "Overflow!!!!!!!\nOverflow!!!!!!!\n"}),
    terminalName);

// DGIN: pointNumber.
INSTANTIATE_TEST_SUITE_P(
    Dgin, Terminals,
    ::testing::Values(TerminalCase{"ReadsDi", DGIN, {kPoint}, {{.dout = {1}}, {.pointValue = 0, .dout = {0}}}},
                      TerminalCase{"MissingPointKeepsTheOutput", DGIN, {kPoint},
                                   {{.dout = {1}}, {.set = ints(192, {99}), .pointValue = 0, .dout = {1}}}},
                      TerminalCase{"DigitalClamp", DGIN, {kPoint},
                                   {{.pointValue = 2000000, .dout = {1}, .status = overflowHighBit(0)},
                                    {.pointValue = -2000000, .dout = {0}, .status = overflowLowBit(0)},
                                    {.pointValue = 5, .dout = {5}, .status = 0}},
                                   "Overflow!!!!\nOverflow!!!!\n"}),
    terminalName);

// ANOP, IOAM, IOTM: AI1 constant, pointNumber.
INSTANTIATE_TEST_SUITE_P(
    Anop, Terminals,
    ::testing::Values(
        TerminalCase{"WritesThePoint", ANOP, {3.5, kPoint}, {{.ao = {0}, .point = 3.5}}},
        TerminalCase{"ForcedPointIsShownAndKept", ANOP, {3.5, kPoint},
                     {{.pointValue = 42, .pointFlags = kForced, .ao = {42}, .point = 42},
                      {.pointFlags = 0, .ao = {42}, .point = 3.5}}},
        TerminalCase{"HeldPointIsShownAndKept", ANOP, {3.5, kPoint},
                     {{.pointValue = 8, .pointFlags = kHeld, .ao = {8}, .point = 8}}},
        TerminalCase{"MissingPointWritesNothing", ANOP, {3.5, 99}, {{.ao = {0}, .point = 0}}},
        // Hold and force of the block output do not apply.
        TerminalCase{"NoOutputHold", ANOP, {3.5, kPoint},
                     {{.pointValue = 42, .pointFlags = kForced, .ao = {42}, .command = outputForceBit(0),
                       .forcedAo = {5}}}}),
    terminalName);

// The status is compared as a whole word. After 2000000 it is the high bit, after 5 still the high
// bit, and after -3000000 the low bit alone, so the low overflow replaces the high one. Only the
// two clamped scans print a line; the scan with the leftover bit prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Ioam, Terminals,
    ::testing::Values(
        TerminalCase{"WritesThePoint", IOAM, {-1.25, kPoint}, {{.point = -1.25}}},
        TerminalCase{"ForcedPointIsShown", IOAM, {1, kPoint},
                     {{.pointValue = 9, .pointFlags = kForced, .ao = {9}, .point = 9}}},
        // The point receives the unlimited value; a high-overflow bit stays until a low one.
        TerminalCase{"OverflowClampsTheInputAfterWriting", IOAM, {2000000, kPoint},
                     {{.point = 2000000, .input = 1000000, .status = overflowHighBit(0)},
                      {.set = reals(192, {5}), .point = 5, .input = 5, .status = overflowHighBit(0)},
                      {.set = reals(192, {-3000000}), .point = -3000000, .input = -1000000,
                       .status = overflowLowBit(0)}},
                     "Overflow!!!!!!!\nOverflow!!!!!!!\n"}),
    terminalName);

// TM points hold integers. -2.7 must give -2 and 2.7 must give 2, which rules out both floor and
// rounding. 5e9 does not fit an int32, and a plain C++ cast of such a value is undefined, so the
// point has to stop at 2147483647. That is far above the 1000000 in AI1, which shows that the
// point is written from the value before the clamp.
INSTANTIATE_TEST_SUITE_P(
    Iotm, Terminals,
    ::testing::Values(TerminalCase{"TruncatesTowardZero", IOTM, {-2.7, kPoint},
                                   {{.point = -2}, {.set = reals(192, {2.7}), .point = 2}}},
                      TerminalCase{"HeldPointShownAsAnalog", IOTM, {1, kPoint},
                                   {{.pointValue = 3600, .pointFlags = kHeld, .ao = {3600}, .point = 3600}}},
                      TerminalCase{"BeyondInt32Saturates", IOTM, {5e9, kPoint},
                                   {{.point = 2147483647, .input = 1000000},
                                    {.set = reals(192, {-5e9}), .point = -2147483648.0, .input = -1000000}},
                                   "Overflow!!!!!!!\nOverflow!!!!!!!\n"}),
    terminalName);

// DGOP, IODM: DI1 constant, pointNumber.
INSTANTIATE_TEST_SUITE_P(
    Dgop, Terminals,
    ::testing::Values(TerminalCase{"WritesThePoint", DGOP, {1, kPoint}, {{.point = 1}, {.set = ints(192, {0}), .point = 0}}},
                      TerminalCase{"ForcedPointIsShown", DGOP, {0, kPoint},
                                   {{.pointValue = 1, .pointFlags = kForced, .dout = {1}, .point = 1},
                                    {.pointFlags = 0, .dout = {1}, .point = 0}}},
                      // The digital terminals clear their overflow bits again.
                      TerminalCase{"DigitalClampOfTheInput", DGOP, {2000000, kPoint},
                                   {{.point = 2000000, .input = 1, .status = overflowHighBit(0)},
                                    {.set = ints(192, {-2000000}), .point = -2000000, .input = 0,
                                     .status = overflowLowBit(0)},
                                    {.set = ints(192, {1}), .point = 1, .input = 1, .status = 0}},
                                   "Overflow!!!!\nOverflow!!!!\n"}),
    terminalName);

// In the held case DI1 is 0 and the point 1. Both the output and the point must read 1, so the
// block shows the point and skips its write.
INSTANTIATE_TEST_SUITE_P(
    Iodm, Terminals,
    ::testing::Values(TerminalCase{"WritesThePoint", IODM, {1, kPoint}, {{.point = 1}}},
                      TerminalCase{"HeldPointIsShown", IODM, {0, kPoint},
                                   {{.pointValue = 1, .pointFlags = kHeld, .dout = {1}, .point = 1}}}),
    terminalName);

// The held copies: ANOP, IOAM and IODM follow the value written, IOTM and DGOP keep none.
TEST(Terminals, HeldCopyFollowsTheWrittenValue)
{
    // All four blocks name point 7, but each type writes to its own table, so they do not disturb
    // one another.
    fixture::RunFileBuilder b;
    b.add({ANOP, 1, {}, {3.5, kPoint}});
    b.add({IOAM, 2, {}, {4.5, kPoint}});
    b.add({IODM, 3, {}, {1, kPoint}});
    b.add({IOTM, 4, {}, {6.5, kPoint}});
    fixture::TestStation s(b.bytes(), stationPoints());
    s.scans(1);
    EXPECT_EQ(s.runtime(ANOP, 1).bytes().get<double>(16), 3.5);
    EXPECT_EQ(s.runtime(IOAM, 2).bytes().get<double>(16), 4.5);
    // The digital copy is an int32 at byte 12, whereas the analog ones are doubles at byte 16.
    EXPECT_EQ(s.runtime(IODM, 3).bytes().get<std::int32_t>(12), 1);
    // Still 0 although the input is 6.5, so the copy was not written.
    EXPECT_EQ(s.runtime(IOTM, 4).bytes().get<double>(16), 0.0);
    EXPECT_EQ(s.runtime(ANOP, 1).bytes().get<std::int32_t>(24), 1) << "execution counter";
}

TEST(Terminals, AninCopiesThePointStatus)
{
    fixture::RunFileBuilder b;
    b.add({ANIN, 1, {}, {kPoint, 1}});
    auto points = stationPoints();
    // Only the RT point gets flags, and the block reads list 1, so a status taken from AI point 7
    // would not match. The flags must be set before the tables are moved into the station.
    points.rt.states[1].flags = kHighBit | kAlarmBit;
    fixture::TestStation s(b.bytes(), std::move(points));
    s.scans(1);
    EXPECT_EQ(s.runtime(ANIN, 1).bytes().get<std::int32_t>(12), kHighBit | kAlarmBit);
}

TEST(Terminals, NoInstanceAndResultCodes)
{
    fixture::RunFileBuilder b;
    b.add({ANIN, 1, {}, {kPoint, 0}});
    b.add({IOAM, 2, {}, {2000000, kPoint}});
    b.add({DGOP, 3, {}, {-2000000, kPoint}});
    fixture::TestStation s(b.bytes(), stationPoints());
    // This scan comes first so that the direct calls below run on a station that has already
    // executed its blocks.
    s.scans(1);
    AlgorithmContext& c = s.scan->context();
    const auto& t = algorithmTable();
    // The routines are called directly because a scan does not hand their return values to the
    // test. 0 is the plain result; the two blocks whose inputs are beyond the limit return -1 and
    // -2.
    EXPECT_EQ(t.routine(ANIN)(c, 1, 0.5), 0);
    EXPECT_EQ(t.routine(IOAM)(c, 2, 0.5), -1);
    EXPECT_EQ(t.routine(DGOP)(c, 3, 0.5), -2);
    // Drops the overflow lines printed so far, so that the next comparison sees only the message
    // about the index.
    s.trace.str("");
    // The same -1 as the clamped IOAM above, so the code alone does not tell the two apart; the
    // trace text does.
    EXPECT_EQ(t.routine(ANIN)(c, 2, 0.5), -1) << "block 2 is no ANIN";
    EXPECT_EQ(s.trace.str(), "Wrong The index is -1\n");
    // This run file holds no IODM at all, so even block number 1, which exists as an ANIN, is not
    // found.
    EXPECT_EQ(t.routine(IODM)(c, 1, 0.5), -1);
}

// An ANIN feeds a terminal chain: AI point -> ANIN -> ANOP -> AO point within one scan.
TEST(Terminals, PointToPointThroughTheDiagram)
{
    fixture::RunFileBuilder b;
    b.add({ANIN, 1, {}, {kPoint, 0}});
    // The constant for AI1 is 0, so 12.5 can reach the AO point only through the connection to
    // block 1. It arrives after a single scan only if the ANIN executes before the ANOP.
    b.add({ANOP, 2, {{1, 1}}, {0, kPoint}});
    fixture::TestStation s(b.bytes(), stationPoints());
    s.scans(1);
    EXPECT_EQ(s.tables->points.ao.states[1].value, 12.5);
    EXPECT_EQ(s.tables->points.ao.states[0].value, 0.0) << "point 3 untouched";
}

} // namespace
