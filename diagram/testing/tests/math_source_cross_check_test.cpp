// Online parameter changes of the math, nonlinear, source and time blocks, checked through the
// controller process: one station holds a block of every class (and a text object, which the
// compiler leaves out); each block gets the change a dialog would make and its "MSF" frame.
// Afterwards the controller's copy of the run file equals, byte for byte, the run file that a fresh
// compile of the changed diagram writes, and the monitored outputs follow the new values where the
// controller runs the kind. The kinds it has no algorithm for are read and passed over.
#include "diagram/blocks/math/math_abs.h"
#include "diagram/blocks/math/math_add.h"
#include "diagram/blocks/math/math_asin.h"
#include "diagram/blocks/math/math_div.h"
#include "diagram/blocks/math/math_exp.h"
#include "diagram/blocks/math/math_maths.h"
#include "diagram/blocks/math/math_mult.h"
#include "diagram/blocks/math/math_nl.h"
#include "diagram/blocks/math/math_power.h"
#include "diagram/blocks/math/math_sin.h"
#include "diagram/blocks/math/math_sqrt.h"
#include "diagram/blocks/math/math_sub.h"
#include "diagram/blocks/math/non_linearity_dead.h"
#include "diagram/blocks/math/non_linearity_gearbl.h"
#include "diagram/blocks/math/non_linearity_hyloop.h"
#include "diagram/blocks/math/non_linearity_line.h"
#include "diagram/blocks/math/non_linearity_magamp.h"
#include "diagram/blocks/math/non_linearity_range_alm.h"
#include "diagram/blocks/math/non_linearity_ratio_alm.h"
#include "diagram/blocks/math/non_linearity_switch.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/sources/source_hackle.h"
#include "diagram/blocks/sources/source_ramp.h"
#include "diagram/blocks/sources/source_random.h"
#include "diagram/blocks/sources/source_rect.h"
#include "diagram/blocks/sources/source_refract.h"
#include "diagram/blocks/sources/source_rules.h"
#include "diagram/blocks/sources/source_sin.h"
#include "diagram/blocks/sources/source_squeware.h"
#include "diagram/blocks/sources/source_step.h"
#include "diagram/blocks/sources/time_cond.h"
#include "diagram/blocks/sources/time_delay_block.h"
#include "diagram/blocks/sources/time_math.h"
#include "diagram/blocks/sources/time_total.h"
#include "diagram/blocks/sources/timer.h"
#include "diagram/blocks/sources/timer_ex.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/testing/online_change_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

namespace {
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

using test::MonitoredOutputs;
using test::OnlineChangeCheck;
using test::edit;

// The station of the controller fixture's station database.
constexpr int kStation = 5;

struct CrossCase {
    const char* className;
    // A change made before the one under test (a falling input that lets the next change rise).
    std::function<void(CQvRect&)> before;
    std::function<void(CQvRect&)> change;
    // What the monitored outputs show once the controller has taken the change (none: the
    // controller runs no algorithm for the kind).
    std::function<bool(const MonitoredOutputs&)> after;
    // The controller keeps the record as compiled: it passes over the kind's changes.
    bool copyKeepsCompiled = false;
};

std::function<bool(const MonitoredOutputs&)> analogNear(double v)
{
    return [v](const MonitoredOutputs& o) { return o.analog.size() == 1 && std::fabs(o.analog[0] - v) < 1e-4; };
}
std::function<bool(const MonitoredOutputs&)> digitalIs(int v)
{
    return [v](const MonitoredOutputs& o) { return o.digital.size() == 1 && o.digital[0] == v; };
}

// The breakpoint lists typed into a dialog and what its OK makes of them (the lists of both kinds
// of dialog are read alike).
void typeTable(BreakpointTable& table, const char* first, const char* second)
{
    table.firstText = first, table.secondText = second;
    const auto checked = CheckBreakpointSourceDialog(1, 1, 1, {}, first, second);
    const auto& arrays = std::get<BreakpointArrays>(checked);
    table.first = arrays.first, table.second = arrays.second;
}

std::vector<CrossCase> cases()
{
    return {
        {"CMathAdd", {}, edit<CMathAdd>([](auto& b) {
             b.m_aiValues = {1, 2, 3, 4}, b.m_k1 = 1, b.m_k2 = 0.5, b.m_k3 = 2, b.m_k4 = -1;
         }),
         analogNear(4)},
        {"CMathSub", {}, edit<CMathSub>([](auto& b) { b.m_aiValues = {5, 2}, b.m_k1 = 2, b.m_k2 = 3; }), analogNear(4)},
        {"CMathMult", {},
         edit<CMathMult>([](auto& b) { b.m_aiValues = {2, 3}, b.m_k1 = 0.5, b.m_k2 = 2, b.m_bias = 1; }),
         analogNear(7)},
        {"CMathDiv", {},
         edit<CMathDiv>([](auto& b) { b.m_aiValues = {6, 2}, b.m_k1 = 1, b.m_k2 = 1.5, b.m_bias = 0.5; }),
         analogNear(2.5)},
        // 2·√16 + 3: k and Bias in the run record's order.
        {"CMathSqrt", {},
         edit<CMathSqrt>([](auto& b) { b.m_aiValues = {16}, b.m_cutOff = 0.5, b.m_k = 2, b.m_bias = 3; }),
         analogNear(11)},
        {"CMathAbs", {}, edit<CMathAbs>([](auto& b) { b.m_aiValues = {-3}, b.m_k = 2, b.m_bias = 1; }), analogNear(7)},
        {"CMathExp", {}, edit<CMathExp>([](auto& b) { b.m_aiValues = {3}, b.m_a = 2, b.m_k = 1.5, b.m_bias = 1; }),
         analogNear(13)},
        {"CMathPower", {}, edit<CMathPower>([](auto& b) { b.m_aiValues = {3}, b.m_a = 2, b.m_k = 0.5, b.m_bias = 0; }),
         analogNear(4.5)},
        {"CMathNl", {}, edit<CMathNl>([](auto& b) { b.m_aiValues = {8}, b.m_a = 2, b.m_k = 3, b.m_bias = 1; }),
         analogNear(10)},
        // 2·cos(0) + 0.5, through the frame with the reserved word.
        {"CMathSin", {},
         edit<CMathSin>([](auto& b) { b.m_aiValues = {0}, b.m_function = 1, b.m_k = 2, b.m_bias = 0.5; }),
         analogNear(2.5)},
        // 2·asin(1) = pi, through the frame without it.
        {"CMathAsin", {},
         edit<CMathAsin>([](auto& b) { b.m_aiValues = {1}, b.m_function = 0, b.m_k = 2, b.m_bias = 0; }),
         analogNear(3.14159265)},
        // 1 + 3·2^2 + 0.5·2^5.
        {"CMathMaths", {}, edit<CMathMaths>([](auto& b) {
             b.m_aiValues = {2}, b.m_coefficientText = "1, 0, 3, 0, 0, 0.5";
             b.m_coefficients = {1, 0, 3, 0, 0, 0.5};
         }),
         analogNear(29)},
        {"CNonLinearityRange", {}, [](CQvRect& b) { b.m_aiValues = {5, 3, -3}; }, analogNear(3)},
        {"CNonLinearityRatio", {}, [](CQvRect& b) { b.m_aiValues = {10, 1000, 1000}; }, analogNear(10)},
        // 45 beyond the high limit 40; the band of 100 lies about the limits only.
        {"CNonLinearityRangeAlm", {}, edit<CNonLinearityRangeAlm>([](auto& b) {
             b.m_aiValues = {45}, b.m_alarmBand = 100, b.m_alarmHigh = 40, b.m_alarmLow = -50;
         }),
         digitalIs(1)},
        // A steady input has the rate 0, at or above a high limit of -1.
        {"CNonLinearityRatioAlm", {}, edit<CNonLinearityRatioAlm>([](auto& b) { b.m_alarmHigh = -1; }), digitalIs(1)},
        {"CNonLinearityDead", {}, edit<CNonLinearityDead>([](auto& b) {
             b.m_aiValues = {3}, b.m_k = 2, b.m_d1 = -2, b.m_d2 = 0.5;
         }),
         analogNear(5)},
        // The input 0.5 against D + Bias = 0.25.
        {"CNonLinearitySwitch", {}, edit<CNonLinearitySwitch>([](auto& b) {
             b.m_aiValues = {0.5}, b.m_d = 1, b.m_y = 2, b.m_bias = -0.75;
         }),
         analogNear(2)},
        {"CNonLinearityGearbl", {},
         edit<CNonLinearityGearbl>([](auto& b) { b.m_aiValues = {5}, b.m_g = 1, b.m_y = 3; }), analogNear(3)},
        {"CNonLinearityHyloop", {}, edit<CNonLinearityHyloop>([](auto& b) {
             b.m_aiValues = {2}, b.m_d = 1, b.m_y1 = 4, b.m_y2 = -4;
         }),
         analogNear(4)},
        // The input rises from 0 to 2, beyond M.
        {"CNonLinearityMagamp", {}, edit<CNonLinearityMagamp>([](auto& b) {
             b.m_aiValues = {2}, b.m_d = 0.5, b.m_m = 1, b.m_y = 6;
         }),
         analogNear(6)},
        // 15 between the breakpoints (10, 50) and (20, 100).
        {"CNonLinearityLine", {}, edit<CNonLinearityLine>([](auto& b) {
             b.m_aiValues = {15};
             typeTable(b.m_table, "0, 10, 20", "0, 50, 100");
         }),
         analogNear(75)},

        {"CSourceStep", {}, edit<CSourceStep>([](auto& b) { b.m_stepValue = 3, b.m_initialValue = -1; }),
         analogNear(3)},
        // A start time never reached holds the initial value.
        {"CSourceRamp", {}, edit<CSourceRamp>([](auto& b) { b.m_startTime = 1e9, b.m_initialValue = 5; }),
         analogNear(5)},
        // 2·sin(0·t + pi/2): amplitude, frequency and phase in the run record's order.
        {"CSourceSin", {}, edit<CSourceSin>([](auto& b) {
             b.m_amplitude = 2, b.m_frequency = 0, b.m_phase = 1.5707963267948966, b.m_startTime = 0;
         }),
         analogNear(2)},
        {"CSourceSqueware", {}, edit<CSourceSqueware>([](auto& b) { b.m_peak = 4, b.m_trough = 4; }), analogNear(4)},
        {"CSourceHackle", {}, edit<CSourceHackle>([](auto& b) { b.m_peak = 3, b.m_trough = 3; }), analogNear(3)},
        // One breakpoint (0.5 s, 5): the last value once its time has passed.
        {"CSourceRefract", {}, edit<CSourceRefract>([](auto& b) { typeTable(b.m_table, "0.5", "5"); }), analogNear(5)},
        {"CSourceRect", {}, edit<CSourceRect>([](auto& b) { typeTable(b.m_table, "0.5", "7"); }), analogNear(7)},
        {"CSourceRandom", {}, edit<CSourceRandom>([](auto& b) { b.m_upperLimit = 2.5, b.m_lowerLimit = 2.5; }),
         analogNear(2.5)},

        // SET falls, then rises: the timer runs down from 100000 ms.
        {"CTimer", [](CQvRect& b) { b.m_diValues = {0, 0}; }, edit<CTimer>([](auto& b) {
             b.m_diValues = {1, 0}, b.m_mode = 0, b.m_time = 100000;
         }),
         [](const MonitoredOutputs& o) { return o.analog.size() == 1 && o.analog[0] > 50 && o.analog[0] <= 100; }},
        // SET falls, then rises: the total starts again from its initial value.
        {"CTimeTotal", [](CQvRect& b) { b.m_diValues = {0}; }, edit<CTimeTotal>([](auto& b) {
             b.m_diValues = {1}, b.m_aiValues = {0}, b.m_initialTotal = 100, b.m_coefficient = 2, b.m_mode = 0;
         }),
         [](const MonitoredOutputs& o) { return o.analog.size() == 2 && o.analog[0] == 100.0f; }},

        // Kinds without an algorithm.
        {"CTimeMath", {}, edit<CTimeMath>([](auto& b) { b.m_aiValues = {1, 2}, b.m_nOperation = 4; }), {}, true},
        {"CTimeCond", {}, edit<CTimeCond>([](auto& b) {
             b.m_nYear = 2024, b.m_nMonth = 2, b.m_nDay = 29, b.m_nValueType = 1, b.m_nCompare = 5;
         }),
         {}, true},
        {"CTimeDelayOn", {}, edit<CTimeDelayBlock>([](auto& b) { b.m_diValues = {0}, b.m_dDelayTime = 2.5; }), {}},
        {"CTimeDelayOff", {}, edit<CTimeDelayBlock>([](auto& b) { b.m_dDelayTime = -5; }), {}},
        {"CTimePcm", {}, edit<CTimeDelayBlock>([](auto& b) { b.m_dDelayTime = 1.25; }), {}},
        {"CTimePulse", {}, edit<CTimeDelayBlock>([](auto& b) { b.m_dDelayTime = 0.75; }), {}},
        {"CTimerEx", {}, edit<CTimerEx>([](auto& b) { b.m_aiValues = {3}, b.m_mode = 1, b.m_time = 30; }), {}, true},
        {"CTimeSysCur", {}, [](CQvRect&) {}, {}},
        {"CTimeSysCurSec", {}, [](CQvRect&) {}, {}},
    };
}

TEST(OnlineCrossCheck, MathSourceAndTimeBlocksCopyEqualsAFreshCompileAndOutputsFollow)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    const auto all = cases();
    std::vector<CQvRect*> blocks;
    int x = 100;
    for (const auto& c : all) {
        const BlockKind* k = KindByClass(c.className);
        ASSERT_NE(k, nullptr) << c.className;
        auto obj = CreateObjectOfClass(c.className, CRect{x - k->width, -100 + k->height, x, -100});
        ASSERT_NE(obj, nullptr) << c.className;
        blocks.push_back(dynamic_cast<CQvRect*>(&b.Add(obj, 1)));
        x += 120;
    }
    b.Add(CreateObjectOfClass("CText", CRect{100, -200, 120, -220}), 1);

    OnlineChangeCheck check(doc, kStation);
    // The text object has neither a record nor a place in the order.
    EXPECT_EQ(test::RunFileRecords(check.StartedWith()).size(), all.size());
    ASSERT_TRUE(check.Start()) << "the controller process does not send the monitoring of page 1";
    bool anyBefore = false;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].before) {
            check.Change(*blocks[i], all[i].before);
            anyBefore = true;
        }
    if (anyBefore)
        check.Outputs(3); // the controller scans the falling inputs
    for (std::size_t i = 0; i < all.size(); ++i)
        check.Change(*blocks[i], all[i].change);

    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].after)
            continue;
        SCOPED_TRACE(all[i].className);
        const auto seen = check.WaitFor(blocks[i]->rectCount, all[i].after);
        ASSERT_TRUE(seen.has_value());
        EXPECT_TRUE(all[i].after(*seen)) << "analog " << (seen->analog.empty() ? 0.0f : seen->analog[0])
                                         << ", digital " << (seen->digital.empty() ? 0 : seen->digital[0]);
    }

    // Every record is the fresh compile's, except those of the kinds whose changes the controller
    // passes over: they stay as compiled.
    std::vector<int> expected;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].copyKeepsCompiled)
            expected.push_back(blocks[i]->rectCount);
    std::sort(expected.begin(), expected.end());
    const test::RunFileComparison comparison = check.Compare(expected);
    EXPECT_TRUE(comparison.headerEqual);
    EXPECT_EQ(comparison.differingRecords, expected);
    const auto started = test::RunFileRecords(check.StartedWith());
    const auto copy = test::RunFileRecords(check.ControllerCopy());
    for (int id : expected)
        EXPECT_EQ(copy.at(id), started.at(id));
}

} // namespace
} // namespace dcs::diagram
