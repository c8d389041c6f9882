/*
 * Runs one TIMER, CYCLETIMER, TOTAL or CONST block in a station of its own and checks its outputs.
 * A sequence test takes a case from its table, builds a run file holding the single block, then
 * per step writes the inputs into the block's parameters by byte offset, runs one scan and
 * compares. The block keeps its state between steps, so the expected values of a step depend on
 * the steps before it. A scan stands for 500 ms, which is why expected times move by 0.5.
 */
#include "controller/scan/tests/control_test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <ctime>

using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// ---- TIMER: SET and RS are driven through their constants, one value per scan ----

struct Step {
    // Written before the scan and left standing until the next step, so an edge takes two steps
    // with different values.
    int set, rs;
    // In seconds, while timeMs is in milliseconds: a 2000 ms time in mode 0 shows 1.5 after its
    // first counted scan.
    double ao;
    int dout;
};

struct TimerCase {
    // Becomes part of the GoogleTest name, so it must be unique in its suite and made of letters
    // and digits.
    const char* name;
    int mode;
    int timeMs;
    std::vector<Step> steps;
};

// Test names show the case's name.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerCases, Sequence)
{
    const TimerCase& c = GetParam();
    // The first two fields are SET and RS, 0 until the loop writes them; time and mode stay fixed
    // for the whole case.
    TestStation s(RunFileBuilder().add({TIMER, 1, {}, {0, 0, double(c.timeMs), double(c.mode)}}).bytes());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& st = c.steps[i];
        fixture::setParam<std::int32_t>(s, TIMER, 1, 192, st.set);
        fixture::setParam<std::int32_t>(s, TIMER, 1, 196, st.rs);
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(TIMER, 1), st.ao) << "step " << i + 1;
        EXPECT_EQ(s.dout(TIMER, 1), st.dout) << "step " << i + 1;
    }
}

// In Timing the scan that sees SET rise already counts: 2.0 - 0.5 = 1.5, then 1.0, 0.5 and 0, with
// DO at 1 just for the scan that reaches 0. SinglePulse counts up and takes no notice of the
// second rise in step 4, so DO stays 1 for four scans, 4 x 500 ms = 2000 ms. DelayedSet reaches 0
// in step 3 and raises DO one scan later.
INSTANTIATE_TEST_SUITE_P(
    Timer, TimerCases,
    ::testing::Values(
        // The first execution takes no edge; SET rises in step 2.
        TimerCase{"Timing", 0, 2000,
                  {{0, 0, 0, 0}, {1, 0, 1.5, 0}, {1, 0, 1.0, 0}, {1, 0, 0.5, 0}, {1, 0, 0, 1}, {1, 0, 0, 0}}},
        TimerCase{"TimingRestartAndReset", 0, 2000,
                  {{0, 0, 0, 0}, {1, 0, 1.5, 0}, {0, 0, 1.0, 0}, {1, 0, 1.5, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}},
        TimerCase{"SetStandingFromTheStartNeverTimes", 0, 1000, {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}},
        TimerCase{"SinglePulse", 1, 2000,
                  {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 0.5, 1}, {1, 0, 1.0, 1}, {1, 0, 1.5, 1}, {1, 0, 0, 0}}},
        TimerCase{"DelayedSet", 2, 1000,
                  {{0, 0, 0, 0}, {1, 0, 0.5, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 0}}},
        TimerCase{"DelayedSetStandingAtStart", 2, 1000, {{1, 0, 0, 1}}},
        TimerCase{"DelayedReset", 3, 1000,
                  {{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 0.5, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}}},
        // SET standing at the start: its fall starts no delayed reset (AO shows T, DO stays 0).
        TimerCase{"DelayedResetBlockedByStandingSet", 3, 1000, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}},
        // Mode 4 raises DO in the same execution as mode 2 and keeps it until RS rises.
        TimerCase{"DelayedSetWithHold", 4, 1000,
                  {{0, 0, 0, 0}, {1, 0, 0.5, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                   {0, 1, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- CYCLETIMER against an injected local clock ----

std::int32_t localSeconds(int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    // A tm counts months from 0 and years from 1900, so March is 2.
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // With -1 mktime finds out itself whether daylight saving holds; a fixed 0 would shift the
    // June steps by an hour in zones that have it.
    tm.tm_isdst = -1;
    return static_cast<std::int32_t>(std::mktime(&tm));
}

struct ClockStep {
    std::int32_t seconds;
    int set;
    int dout;
};

struct CycleCase {
    const char* name;
    std::vector<double> setTime; // month, day, hour, minute, second
    std::vector<ClockStep> steps;
};

// Test names show the case's name.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class CycleTimerCases : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleTimerCases, Sequence)
{
    const CycleCase& c = GetParam();
    // SET comes first in the block's fields, ahead of the five parts of the set time.
    std::vector<double> fields{0};
    fields.insert(fields.end(), c.setTime.begin(), c.setTime.end());
    TestStation s(RunFileBuilder().add({CYCLETIMER, 1, {}, fields}).bytes());
    std::int32_t now = 0;
    // Captured by reference: assigning `now` before a scan moves the block's clock, so the cases
    // don't depend on when they run.
    s.scan->context().wallClock = [&] { return now; };
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        now = c.steps[i].seconds;
        fixture::setParam<std::int32_t>(s, CYCLETIMER, 1, 192, c.steps[i].set);
        s.scans(1);
        EXPECT_EQ(s.dout(CYCLETIMER, 1), c.steps[i].dout) << "step " << i + 1;
    }
}

// In SetOffNeverFires all five parts are wildcards, so the time matches and SET at 0 alone keeps
// DO at 0.
INSTANTIATE_TEST_SUITE_P(
    CycleTimer, CycleTimerCases,
    ::testing::Values(
        CycleCase{"ExactTimeFires",
                  {3, 15, 8, 0, 0},
                  {{localSeconds(3, 15, 7, 59, 59), 1, 0},
                   {localSeconds(3, 15, 8, 0, 0), 1, 1},
                   {localSeconds(3, 15, 8, 0, 1), 1, 0}}},
        // Any month, day and second: every execution of 8:30 matches, so DO stays 1 through that
        // minute; afterwards the set time is past and has fired.
        CycleCase{"WildcardsMatchAnyValue",
                  {-1, -1, 8, 30, -1},
                  {{localSeconds(6, 2, 8, 29, 59), 1, 0},
                   {localSeconds(6, 2, 8, 30, 0), 1, 1},
                   {localSeconds(6, 2, 8, 30, 0), 1, 1},
                   {localSeconds(6, 2, 8, 30, 59), 1, 1},
                   {localSeconds(6, 2, 8, 31, 0), 1, 0},
                   {localSeconds(6, 2, 8, 31, 0), 0, 0}}},
        // Started after the set time: one catch-up pulse, then nothing until SET restarts it.
        CycleCase{"LateStartFiresOnce",
                  {-1, -1, 6, 0, 0},
                  {{localSeconds(6, 2, 9, 0, 0), 1, 1},
                   {localSeconds(6, 2, 9, 0, 1), 1, 0},
                   {localSeconds(6, 2, 9, 0, 2), 0, 0},
                   {localSeconds(6, 2, 9, 0, 3), 1, 1}}},
        CycleCase{"SetOffNeverFires", {-1, -1, -1, -1, -1}, {{localSeconds(1, 1, 0, 0, 0), 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- TOTAL ----

struct TotalCase {
    const char* name;
    int mode;
    std::vector<std::pair<double, int>> inputs; // AI, SET per scan
    // Indexed by scan without a check, so it needs an entry for each input.
    std::vector<double> iv;
    // Second output, compared once after the last scan; it is 0 in the cases where SET never falls
    // again.
    double lastLv;
};

// Test names show the case's name.
void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

class TotalCases : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalCases, Sequence)
{
    const TotalCase& c = GetParam();
    // AI, SET, initialTotal 10, conversionFactor 2, calcMode.
    TestStation s(RunFileBuilder().add({TOTAL, 1, {}, {0, 0, 10, 2, double(c.mode)}}).bytes());
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        fixture::setParam<double>(s, TOTAL, 1, 192, c.inputs[i].first);
        // AI is a double at 192 and takes eight bytes, which puts SET at 200.
        fixture::setParam<std::int32_t>(s, TOTAL, 1, 200, c.inputs[i].second);
        s.scans(1);
        EXPECT_DOUBLE_EQ(s.ao(TOTAL, 1, 0), c.iv[i]) << "scan " << i + 1;
    }
    EXPECT_DOUBLE_EQ(s.ao(TOTAL, 1, 1), c.lastLv);
}

// Sum starts from 10 when SET rises and gains 2 per scan for AI 4: 12, 14, 16. It holds 16 while
// SET is 0 and starts over at 12, while the second output still shows 32, twice the finished 16.
// Average leaves out the initial 10: (4 + 4 + 8) / 3 / 2 = 8/3. Trapezoid takes the mean of two
// inputs: (2 + 4) / 2 / 2 = 1.5 gives 11.5.
INSTANTIATE_TEST_SUITE_P(
    Total, TotalCases,
    ::testing::Values(
        TotalCase{"Sum", 0, {{4, 0}, {4, 1}, {4, 1}, {4, 1}, {4, 0}, {4, 0}, {4, 1}}, {0, 12, 14, 16, 16, 16, 12}, 32},
        TotalCase{"Average", 1, {{4, 0}, {4, 1}, {4, 1}, {8, 1}}, {0, 2, 2, 8.0 / 3}, 0},
        TotalCase{"Largest", 2, {{4, 0}, {3, 1}, {5, 1}, {1, 1}}, {0, 3, 5, 5}, 0},
        TotalCase{"Smallest", 3, {{4, 0}, {3, 1}, {5, 1}, {1, 1}}, {0, 3, 3, 1}, 0},
        TotalCase{"Trapezoid", 4, {{2, 0}, {4, 1}, {4, 1}}, {0, 11.5, 13.5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- CONST ----

TEST(Const, GainAndOverflow)
{
    TestStation s(RunFileBuilder().add({CONST, 1, {}, {3, 2}}).bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(CONST, 1), 6);
    // 600000 x 2 = 1200000 passes the limit of 1000000: the run returns -1 and the output stops at
    // the limit, while the runtime record keeps the full product.
    fixture::setParam<double>(s, CONST, 1, 192, 600000.0);
    EXPECT_EQ(fixture::runOnce(s, CONST, 1), -1);
    EXPECT_DOUBLE_EQ(s.ao(CONST, 1), 1000000);
    EXPECT_EQ(s.runtime(CONST, 1).bytes().get<std::uint32_t>(4), overflowHighBit(0));
    EXPECT_DOUBLE_EQ(s.runtime(CONST, 1).bytes().get<double>(16), 1200000) << "held copy before the check";
}

} // namespace
