// The math, nonlinear, source and time blocks' dialogs through their real widgets: every dialog
// loads its block, takes typed values, chosen items and clicked buttons and writes the listed
// members back on OK; wired inputs are disabled and keep their values; every dialog runs the
// block-number checks; each refusal of a dialog's own check shows its message and keeps the dialog
// open with what was typed; radio groups and lists keep a stored value outside them; mode lists are
// fixed while debugging; the step source's help; the text object's dialog and font chooser.
#include "diagram/blocks/math/math_add.h"
#include "diagram/blocks/math/math_maths.h"
#include "diagram/blocks/math/math_nl.h"
#include "diagram/blocks/math/math_sin.h"
#include "diagram/blocks/math/math_sqrt.h"
#include "diagram/blocks/math/non_linearity_dead.h"
#include "diagram/blocks/math/non_linearity_hyloop.h"
#include "diagram/blocks/math/non_linearity_line.h"
#include "diagram/blocks/math/non_linearity_magamp.h"
#include "diagram/blocks/math/non_linearity_range_alm.h"
#include "diagram/blocks/math/non_linearity_ratio_alm.h"
#include "diagram/blocks/math/non_linearity_switch.h"
#include "diagram/blocks/math/non_linearity_gearbl.h"
#include "diagram/blocks/math/math_div.h"
#include "diagram/blocks/math/math_exp.h"
#include "diagram/blocks/math/math_mult.h"
#include "diagram/blocks/math/math_power.h"
#include "diagram/blocks/math/math_sub.h"
#include "diagram/blocks/math/math_abs.h"
#include "diagram/blocks/math/math_asin.h"
#include "diagram/blocks/sources/source_hackle.h"
#include "diagram/blocks/sources/source_ramp.h"
#include "diagram/blocks/sources/source_random.h"
#include "diagram/blocks/sources/source_rect.h"
#include "diagram/blocks/sources/source_refract.h"
#include "diagram/blocks/sources/source_sin.h"
#include "diagram/blocks/sources/source_squeware.h"
#include "diagram/blocks/sources/source_step.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/blocks/sources/time_cond.h"
#include "diagram/blocks/sources/time_delay_block.h"
#include "diagram/blocks/sources/time_math.h"
#include "diagram/blocks/sources/time_total.h"
#include "diagram/blocks/sources/timer_block.h"
#include "diagram/ui/blocks/block_properties.h"
#include "diagram/ui/blocks/sources/text_dlg.h"
#include "diagram/ui/tests/modal_script.h"
#include "dialog_fixture.h"

#include <QFontDialog>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace dcs::diagram::test {
namespace {

// Drives every dialog class listed in Cases() through one table, and adds separate tests for what
// the table cannot express. A row says what to type, choose and click; check then reads the
// block's members after OK and Apply. Three tests share the rows: one writes values back, one
// wires the inputs in inputControls, one provokes the block-number messages. Refusals, stored
// values outside a list, debugging and help have tests of their own, and the text object is edited
// through modal dialogs answered by a script.
struct Case {
    const char* className;
    std::vector<std::pair<int, const char*>> typed; // edit id, text
    std::vector<std::pair<int, int>> chosen;        // list id, item
    std::vector<int> clicked;                       // radio buttons
    std::vector<int> inputControls;                 // the value controls of the inputs, in pin order
    std::function<void(const CQvRect&)> check;
};

// A reference dynamic_cast throws std::bad_cast when the placed block is not a T, so a row whose
// class name yields another type fails at once instead of comparing foreign members.
template <class T>
const T& As(const CQvRect& b)
{
    return dynamic_cast<const T&>(b);
}

using Doubles = std::vector<double>;
using Ints = std::vector<int>;

// Builds the array that a dialog is expected to store for a typed list: the points first, then the
// last point repeated to the end. {0, 10, 20} gives 0, 10, 20, 20, 20 and so on. Needs at least
// one point, because the tail reads points.size() - 1, and no more points than the array holds.
BreakpointArray Repeated(std::initializer_list<double> points)
{
    BreakpointArray a{};
    std::size_t i = 0;
    for (double v : points)
        a[i++] = v;
    // Goes on from the i the first loop left, so only the unused places are filled; with a single
    // point {4} every place becomes 4.
    for (; i < a.size(); ++i)
        a[i] = a[points.size() - 1];
    return a;
}

// Built on the first call and then shared, so references to its rows stay valid through a whole
// test. Control ids have a meaning only within their own dialog: 1072 is the fourth gain of the
// addition block but an input of the range block. Each row gives its fields mostly different
// values, so that two swapped members show up.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"CMathAdd",
         {{1070, "1"}, {1075, "2"}, {1073, "3"}, {1074, "4"}, {1082, "0.5"}, {1083, "1.5"}, {1071, "2.5"}, {1072, "-1"}},
         {}, {}, {1070, 1075, 1073, 1074},
         [](const CQvRect& b) {
             // The values follow the pin order 1070, 1075, 1073, 1074, which is not the numeric
             // order of the ids.
             EXPECT_EQ(b.m_aiValues, (Doubles{1, 2, 3, 4}));
             const auto& a = As<CMathAdd>(b);
             // The outer parentheses are needed: the preprocessor does not treat braces as
             // grouping, so the commas of the list would otherwise split the macro's arguments.
             EXPECT_EQ((Doubles{a.m_k1, a.m_k2, a.m_k3, a.m_k4}), (Doubles{0.5, 1.5, 2.5, -1}));
         }},
        {"CMathSub", {{1070, "1"}, {1075, "2"}, {1079, "3"}, {1080, "4"}}, {}, {}, {1070, 1075},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues, (Doubles{1, 2}));
             EXPECT_EQ((Doubles{As<CMathSub>(b).m_k1, As<CMathSub>(b).m_k2}), (Doubles{3, 4}));
         }},
        {"CMathMult", {{1070, "1"}, {1075, "2"}, {1082, "3"}, {1083, "4"}, {1084, "5"}}, {}, {}, {1070, 1075},
         [](const CQvRect& b) {
             const auto& m = As<CMathMult>(b);
             EXPECT_EQ((Doubles{m.m_k1, m.m_k2, m.m_bias}), (Doubles{3, 4, 5}));
         }},
        // A divisor gain of 0 is taken as typed.
        {"CMathDiv", {{1070, "1"}, {1075, "0"}, {1082, "3"}, {1083, "0"}, {1084, "5"}}, {}, {}, {1070, 1075},
         [](const CQvRect& b) {
             const auto& d = As<CMathDiv>(b);
             EXPECT_EQ(b.m_aiValues, (Doubles{1, 0}));
             EXPECT_EQ((Doubles{d.m_k1, d.m_k2, d.m_bias}), (Doubles{3, 0, 5}));
         }},
        {"CMathAbs", {{1070, "-3"}, {1015, "2"}, {1084, "0.5"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues, (Doubles{-3}));
             EXPECT_EQ((Doubles{As<CMathAbs>(b).m_k, As<CMathAbs>(b).m_bias}), (Doubles{2, 0.5}));
         }},
        {"CMathSqrt", {{1088, "0.01"}, {1015, "2"}, {1084, "3"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& s = As<CMathSqrt>(b);
             // Compared exactly, without a tolerance: the text "0.01" has to be read as the same
             // double the compiler makes of 0.01.
             EXPECT_EQ((Doubles{s.m_cutOff, s.m_k, s.m_bias}), (Doubles{0.01, 2, 3}));
         }},
        {"CMathExp", {{1091, "2.5"}, {1015, "2"}, {1084, "3"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& e = As<CMathExp>(b);
             EXPECT_EQ((Doubles{e.m_a, e.m_k, e.m_bias}), (Doubles{2.5, 2, 3}));
         }},
        {"CMathPower", {{1091, "-2"}, {1015, "2"}, {1084, "3"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& p = As<CMathPower>(b);
             // The -2 typed into edit 1091 is accepted here as an exponent, while CMathNl refuses
             // the same text in its edit 1091, where it is a base.
             EXPECT_EQ((Doubles{p.m_a, p.m_k, p.m_bias}), (Doubles{-2, 2, 3}));
         }},
        {"CMathNl", {{1091, "2"}, {1015, "4"}, {1084, "-1"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& n = As<CMathNl>(b);
             EXPECT_EQ((Doubles{n.m_a, n.m_k, n.m_bias}), (Doubles{2, 4, -1}));
         }},
        {"CMathSin", {{1015, "2"}, {1084, "3"}}, {{1095, 2}}, {}, {1070},
         [](const CQvRect& b) {
             const auto& s = As<CMathSin>(b);
             EXPECT_EQ(s.m_function, 2);
             EXPECT_EQ((Doubles{s.m_k, s.m_bias}), (Doubles{2, 3}));
         }},
        {"CMathAsin", {{1015, "2"}}, {{1095, 1}}, {}, {1070},
         [](const CQvRect& b) { EXPECT_EQ(As<CMathAsin>(b).m_function, 1); }},
        // k0 first, the coefficients not typed are 0.
        {"CMathMaths", {{1015, "1, 2.5,-3"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             // The typed text is stored unchanged, including the blank after the first comma, next
             // to the six numbers parsed from it.
             EXPECT_EQ(As<CMathMaths>(b).m_coefficientText, "1, 2.5,-3");
             EXPECT_EQ(As<CMathMaths>(b).m_coefficients, (PolynomialCoefficients{1, 2.5, -3, 0, 0, 0}));
         }},
        {"CNonLinearityDead", {{1070, "0.5"}, {1015, "2"}, {1100, "-3"}, {1101, "4"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& d = As<CNonLinearityDead>(b);
             EXPECT_EQ(b.m_aiValues, (Doubles{0.5}));
             EXPECT_EQ((Doubles{d.m_k, d.m_d1, d.m_d2}), (Doubles{2, -3, 4}));
         }},
        // The first field is the switch's bias, its third value.
        {"CNonLinearitySwitch", {{1084, "2.5"}, {1104, "3"}, {1109, "4"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& s = As<CNonLinearitySwitch>(b);
             EXPECT_EQ((Doubles{s.m_d, s.m_y, s.m_bias}), (Doubles{3, 4, 2.5}));
         }},
        {"CNonLinearityGearbl", {{1108, "0.2"}, {1109, "5"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             EXPECT_EQ((Doubles{As<CNonLinearityGearbl>(b).m_g, As<CNonLinearityGearbl>(b).m_y}), (Doubles{0.2, 5}));
         }},
        {"CNonLinearityHyloop", {{1104, "2"}, {1105, "3"}, {1103, "-4"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& h = As<CNonLinearityHyloop>(b);
             EXPECT_EQ((Doubles{h.m_d, h.m_y1, h.m_y2}), (Doubles{2, 3, -4}));
         }},
        {"CNonLinearityMagamp", {{1104, "2"}, {1112, "3"}, {1109, "4"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& m = As<CNonLinearityMagamp>(b);
             EXPECT_EQ((Doubles{m.m_d, m.m_m, m.m_y}), (Doubles{2, 3, 4}));
         }},
        {"CNonLinearityLine", {{1114, "0,10,20"}, {1115, "0,50,100"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             // The table keeps both forms of each list: the text as typed and the numbers, the
             // latter padded with the last point.
             const BreakpointTable& t = As<CNonLinearityLine>(b).m_table;
             EXPECT_EQ(t.firstText, "0,10,20");
             EXPECT_EQ(t.secondText, "0,50,100");
             EXPECT_EQ(t.first, Repeated({0, 10, 20}));
             EXPECT_EQ(t.second, Repeated({0, 50, 100}));
         }},
        {"CNonLinearityRange", {{1070, "1"}, {1072, "9"}, {1071, "-9"}}, {}, {}, {1070, 1072, 1071},
         [](const CQvRect& b) { EXPECT_EQ(b.m_aiValues, (Doubles{1, 9, -9})); }},
        {"CNonLinearityRatio", {{1070, "1"}, {1072, "0.5"}, {1071, "-0.5"}}, {}, {}, {1070, 1072, 1071},
         [](const CQvRect& b) { EXPECT_EQ(b.m_aiValues, (Doubles{1, 0.5, -0.5})); }},
        {"CNonLinearityRangeAlm", {{1171, "1"}, {1075, "80"}, {1080, "-80"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& a = As<CNonLinearityRangeAlm>(b);
             EXPECT_EQ((Doubles{a.m_alarmBand, a.m_alarmHigh, a.m_alarmLow}), (Doubles{1, 80, -80}));
         }},
        {"CNonLinearityRatioAlm", {{1171, "1"}, {1075, "80"}, {1080, "-80"}}, {}, {}, {1070},
         [](const CQvRect& b) {
             const auto& a = As<CNonLinearityRatioAlm>(b);
             EXPECT_EQ((Doubles{a.m_alarmBand, a.m_alarmHigh, a.m_alarmLow}), (Doubles{1, 80, -80}));
         }},
        {"CSourceStep", {{1006, "1"}, {1047, "2"}, {1046, "3"}}, {{1243, 0}}, {}, {1243},
         [](const CQvRect& b) {
             const auto& s = As<CSourceStep>(b);
             EXPECT_EQ(b.m_diValues, (Ints{0}));
             // The members are listed in another order than the edits: 1006 holds the initial
             // value 1, 1047 the start time 2 and 1046 the step value 3.
             EXPECT_EQ((Doubles{s.m_startTime, s.m_stepValue, s.m_initialValue}), (Doubles{2, 3, 1}));
         }},
        {"CSourceRamp", {{1006, "1"}, {1051, "2"}, {1052, "3"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             const auto& r = As<CSourceRamp>(b);
             // No item is chosen for list 1243 in this row, so the input must come back as the 1
             // it had when the dialog opened; the step source's row chooses item 0 and expects 0.
             EXPECT_EQ(b.m_diValues, (Ints{1}));
             EXPECT_EQ((Doubles{r.m_slope, r.m_startTime, r.m_initialValue}), (Doubles{2, 3, 1}));
         }},
        {"CSourceSin", {{1055, "1"}, {1057, "2"}, {1056, "3"}, {1052, "4"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             const auto& s = As<CSourceSin>(b);
             // Edit 1057 is the phase and 1056 the frequency, so the typed 2 and 3 appear here as
             // frequency 3 and phase 2.
             EXPECT_EQ((Doubles{s.m_amplitude, s.m_frequency, s.m_phase, s.m_startTime}), (Doubles{1, 3, 2, 4}));
         }},
        // A width of 0 and a trough above the peak are taken as typed.
        {"CSourceSqueware", {{1061, "1"}, {1062, "2"}, {1063, "0"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             const auto& s = As<CSourceSqueware>(b);
             EXPECT_EQ((Doubles{s.m_peak, s.m_trough, s.m_width}), (Doubles{1, 2, 0}));
         }},
        {"CSourceHackle", {{1061, "5"}, {1062, "-5"}, {1063, "3"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             const auto& s = As<CSourceHackle>(b);
             EXPECT_EQ((Doubles{s.m_peak, s.m_trough, s.m_width}), (Doubles{5, -5, 3}));
         }},
        {"CSourceRandom", {{1061, "5"}, {1062, "-5"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             EXPECT_EQ((Doubles{As<CSourceRandom>(b).m_upperLimit, As<CSourceRandom>(b).m_lowerLimit}),
                       (Doubles{5, -5}));
         }},
        {"CSourceRefract", {{1071, "0,5,7"}, {1072, "1,2,3"}, {1073, "9"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             const BreakpointTable& t = As<CSourceRefract>(b).m_table;
             EXPECT_EQ(t.firstText, "0,5,7");
             // The first row comes from edit 1071 and the second from 1072; the 9 typed into 1073
             // must not turn up in either.
             EXPECT_EQ(t.first, Repeated({0, 5, 7}));
             EXPECT_EQ(t.second, Repeated({1, 2, 3}));
         }},
        {"CSourceRect", {{1075, "1"}, {1076, "4"}}, {}, {}, {1243},
         [](const CQvRect& b) {
             // One point is a valid table: the single time 1 and the single value 4 fill their
             // whole arrays.
             EXPECT_EQ(As<CSourceRect>(b).m_table.first, Repeated({1}));
             EXPECT_EQ(As<CSourceRect>(b).m_table.second, Repeated({4}));
         }},
        {"CTimer", {{1200, "5000"}}, {{1318, 0}, {1271, 2}}, {}, {1318, 1270},
         [](const CQvRect& b) {
             // Only list 1318 is set to 0; list 1270 is left alone and its input keeps the 1 it
             // had. The CTimerEx row does it the other way round and expects {1, 0}, so the two
             // rows together tell the two lists apart.
             EXPECT_EQ(b.m_diValues, (Ints{0, 1}));
             EXPECT_EQ(As<CTimerBlock>(b).m_time, 5000);
             EXPECT_EQ(As<CTimerBlock>(b).m_mode, 2);
         }},
        {"CTimerEx", {{1070, "30"}, {1200, "-1"}}, {{1270, 0}, {1271, 4}}, {}, {1070, 1318, 1270},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues, (Doubles{30}));
             // The analog input comes first in inputControls but is stored apart from the two
             // digital ones, so m_diValues still begins with list 1318.
             EXPECT_EQ(b.m_diValues, (Ints{1, 0}));
             EXPECT_EQ(As<CTimerBlock>(b).m_time, -1);
             EXPECT_EQ(As<CTimerBlock>(b).m_mode, 4);
         }},
        {"CTimeTotal", {{1070, "2"}, {1006, "100"}, {1071, "-0.5"}}, {{1251, 0}, {1095, 4}}, {}, {1070, 1251},
         [](const CQvRect& b) {
             const auto& t = As<CTimeTotal>(b);
             EXPECT_EQ(b.m_diValues, (Ints{0}));
             EXPECT_EQ((Doubles{t.m_initialTotal, t.m_coefficient}), (Doubles{100, -0.5}));
             EXPECT_EQ(t.m_mode, 4);
         }},
        {"CTimeDelayOn", {{1022, "2.5"}}, {{1251, 0}}, {}, {1251},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_diValues, (Ints{0}));
             EXPECT_EQ(As<CTimeDelayBlock>(b).m_dDelayTime, 2.5);
         }},
        {"CTimeDelayOff", {{1022, "-1"}}, {}, {}, {1251},
         [](const CQvRect& b) { EXPECT_EQ(As<CTimeDelayBlock>(b).m_dDelayTime, -1); }},
        {"CTimePcm", {{1022, "0"}}, {}, {}, {1251},
         [](const CQvRect& b) { EXPECT_EQ(As<CTimeDelayBlock>(b).m_dDelayTime, 0); }},
        {"CTimePulse", {{1022, "7"}}, {}, {}, {1251},
         [](const CQvRect& b) { EXPECT_EQ(As<CTimeDelayBlock>(b).m_dDelayTime, 7); }},
        // A month of 13 and an hour of 25 are taken as typed.
        {"CTimeCond", {{1142, "2024"}, {1075, "13"}, {1076, "1"}, {1143, "25"}, {1077, "0"}, {1078, "59"}}, {},
         {1135, 1140}, {},
         [](const CQvRect& b) {
             const auto& c = As<CTimeCond>(b);
             EXPECT_EQ((Ints{c.m_nYear, c.m_nMonth, c.m_nDay, c.m_nHour, c.m_nMinute, c.m_nSecond}),
                       (Ints{2024, 13, 1, 25, 0, 59}));
             // Two radio buttons are clicked, 1135 and 1140, and both choices must survive. They
             // therefore have to sit in separate groups, since within one group the second click
             // would release the first.
             EXPECT_EQ(c.m_nValueType, 1);
             EXPECT_EQ(c.m_nCompare, 4);
         }},
        {"CTimeMath", {}, {}, {1131}, {}, [](const CQvRect& b) { EXPECT_EQ(As<CTimeMath>(b).m_nOperation, 3); }},
        {"CTimeSysCur", {{1198, "5"}}, {}, {}, {}, [](const CQvRect& b) { EXPECT_EQ(b.m_blockNumber, 5); }},
        {"CTimeSysCurSec", {{1198, "5"}}, {}, {}, {}, [](const CQvRect& b) { EXPECT_EQ(b.m_blockNumber, 5); }},
    };
    return cases;
}

// Adds nothing to the fixture and only gives the tests their suite name.
struct MathSourceDialogs : DialogFixture {};

// Fills in each dialog as its row says, presses OK and reads the result from the block.
TEST_F(MathSourceDialogs, OkWritesTheListedMembersBack)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        auto dlg = Open(block);
        ASSERT_TRUE(dlg);
        Fill(dlg.get(), c.typed, c.chosen, c.clicked);
        // ASSERT ends the whole test at the first refusal, since values from a refused dialog say
        // nothing about writing back; the message shown tells which check refused.
        ASSERT_TRUE(PressOk(*dlg)) << LastMessage();
        // The test makes the step from dialog to block itself: Apply follows an accepted OK, and
        // the row's check looks at the block, not at the widgets.
        dlg->Apply(block);
        c.check(block);
        // Frees page 1, number 1 for the next row, which is placed there too; a block left behind
        // would run into the check for duplicate numbers. The dialog is still alive here and is
        // destroyed at the end of this pass, after the block has left the diagram.
        Remove(block);
    }
}

TEST_F(MathSourceDialogs, WiredInputsAreDisabledAndKeepTheirValues)
{
    for (const Case& c : Cases()) {
        // Skips the four classes whose rows list no input control: the time condition, the time
        // arithmetic and the two system time blocks.
        if (c.inputControls.empty())
            continue;
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        // The parameters typed as well: the tables must be complete to be taken.
        ExpectWiredInputsDisabledAndKept(block, c.inputControls, [&c](CBlockDlg& dlg) {
            // Types only into edits that are not inputs, because the wired ones are disabled. For
            // CNonLinearityDead that leaves out 1070 and fills 1015, 1100 and 1101.
            for (const auto& [id, text] : c.typed)
                if (std::ranges::find(c.inputControls, id) == c.inputControls.end())
                    Type(&dlg, id, QString::fromUtf8(text));
        });
        Remove(block);
    }
}

// Presses OK twice in the same dialog, first with a number that is not positive and then with one
// already taken. After either refusal the edit must show the block's own number again.
TEST_F(MathSourceDialogs, EveryDialogRunsTheBlockNumberChecks)
{
    // Stays on the page for the whole test as the holder of number 2, while the blocks under test
    // come and go as number 1.
    PlaceClass("CMathAdd", 1, 2);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        auto dlg = Open(block);
        EXPECT_FALSE(Edit(dlg.get(), 1199)->isEnabled()) << "the page is shown only";
        log.shown.clear();
        Type(dlg.get(), 1198, "-5");
        EXPECT_FALSE(PressOk(*dlg));
        // Nothing but the number has been typed, so dialogs with an incomplete table would have a
        // complaint of their own. The number's message must still be the last one shown.
        EXPECT_EQ(LastMessage(), "页号应该是大于0的整数，请重新输入！");
        EXPECT_EQ(Edit(dlg.get(), 1198)->text(), "1");
        Type(dlg.get(), 1198, "2");
        EXPECT_FALSE(PressOk(*dlg));
        EXPECT_EQ(LastMessage(), "在第1页内已经存在2号块,请重新输入块号！");
        // The refused 2 is replaced by 1, unlike the refusals of most own checks below, which
        // leave the typed text for the user to correct.
        EXPECT_EQ(Edit(dlg.get(), 1198)->text(), "1");
        Remove(block);
    }
}

TEST_F(MathSourceDialogs, OwnChecksRefuseWithTheirMessageAndKeepWhatWasTyped)
{
    // Each row holds one refusal. The limits are passed by one where they are counts: seven
    // coefficients would make degree 6 where 5 is allowed, and eleven points exceed ten. Times are
    // refused both when they fall (5, 3) and when they repeat (5, 5). An empty caption means that
    // the caption is not compared.
    const struct {
        const char* className;
        std::vector<std::pair<int, const char*>> typed;
        const char* message;
        const char* caption;
        std::pair<int, const char*> shownAfter; // an edit and its text after the refusal
    } cases[] = {
        // The base the dialog opened with (10) comes back.
        {"CMathNl", {{1091, "1"}}, "底数应大于零且不等于1", "输入参数出错！", {1091, "10"}},
        {"CMathNl", {{1091, "-2"}}, "底数应大于零且不等于1", "输入参数出错！", {1091, "10"}},
        {"CMathMaths", {{1015, "1,2,3,4,5,6,7"}}, "数学多项式最高为5阶", "参数输入出错！", {1015, "1,2,3,4,5,6,7"}},
        {"CNonLinearityLine", {{1114, "0,1,2"}, {1115, "0,1"}}, "折点输入输出序列个数应相等！", "输入错误",
         {1114, "0,1,2"}},
        {"CNonLinearityLine", {{1114, "0,1,2,3,4,5,6,7,8,9,10"}, {1115, "0,1,2,3,4,5,6,7,8,9,10"}},
         "最多有十个折点，请重新输入参数！", "输入错误！", {1115, "0,1,2,3,4,5,6,7,8,9,10"}},
        {"CSourceRefract", {{1071, "0,5,5"}, {1072, "1,2,3"}}, "后时刻值不能小于前时刻值，请重新输入参数！",
         "参数输入出错！", {1071, "0,5,5"}},
        {"CSourceRect", {{1075, "5,3"}, {1076, "1,2"}}, "后时刻值不能小于前时刻值，请重新输入参数！", "参数输入出错！",
         {1075, "5,3"}},
        {"CSourceRect", {{1075, "1,2,3"}, {1076, "1,2"}}, "时间序列与输出值序列不对应！", "参数输入出错！",
         {1076, "1,2"}},
        {"CSourceRefract", {{1071, "0,1,2,3,4,5,6,7,8,9,10"}, {1072, "0,1,2,3,4,5,6,7,8,9,10"}},
         "最多有十个折点，请重新输入参数！", "参数输入出错！", {1072, "0,1,2,3,4,5,6,7,8,9,10"}},
        // A year the diagram file's word cannot keep.
        {"CTimeCond", {{1142, "70000"}}, "时间设定值应为0到65535之间的整数，请重新输入！", "错误", {1142, "70000"}},
        {"CMathAdd", {{1082, "abc"}}, "请输入一个数字。", "", {1082, "abc"}},
        {"CTimer", {{1200, "1.5"}}, "请输入一个整数。", "", {1200, "1.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.message);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        // Gives the base a known value before the dialog opens, since the dialog loads its fields
        // from the block at that moment and puts this 10 back after refusing 1 or -2.
        if (auto* nl = dynamic_cast<CMathNl*>(&block))
            nl->m_a = 10;
        auto dlg = Open(block);
        for (const auto& [id, text] : c.typed)
            Type(dlg.get(), id, QString::fromUtf8(text));
        // Drops earlier messages, so that the one examined below must come from this press of OK.
        log.shown.clear();
        EXPECT_FALSE(PressOk(*dlg));
        ASSERT_FALSE(log.shown.empty());
        EXPECT_EQ(log.shown.back().text, c.message);
        if (*c.caption) {
            EXPECT_EQ(log.shown.back().caption, c.caption);
        }
        // Reading the edit after the refusal shows what the user would go on working with: the
        // typed text, or the restored base in the two CMathNl rows.
        EXPECT_EQ(Edit(dlg.get(), c.shownAfter.first)->text(), QString::fromUtf8(c.shownAfter.second));
        Remove(block);
    }
}

TEST_F(MathSourceDialogs, ARefusedTableLeavesTheBlockAsItWasAndATableAfterItIsTaken)
{
    auto& line = Place<CNonLinearityLine>(1, 1);
    auto dlg = Open(line);
    // Three inputs against two outputs: the counts differ, so the first OK is refused.
    Type(dlg.get(), 1114, "20,10,0");
    Type(dlg.get(), 1115, "1,2");
    EXPECT_FALSE(PressOk(*dlg));
    // Then mended: descending inputs are taken as typed.
    Type(dlg.get(), 1115, "1,2,3");
    // The same dialog is used again and only the outputs were retyped, so this passes only if the
    // refusal left the three inputs in edit 1114.
    ASSERT_TRUE(PressOk(*dlg)) << LastMessage();
    dlg->Apply(line);
    // Falling breakpoints are stored in the typed order, 20, 10, 0 and then 0 to the end. The
    // sources' time tables, by contrast, refuse a falling list.
    EXPECT_EQ(line.m_table.first, Repeated({20, 10, 0}));
    EXPECT_EQ(line.m_table.second, Repeated({1, 2, 3}));
}

// Stores numbers that no button or item stands for, then opens and confirms each dialog untouched.
// Showing no selection must not be written back as a 0 or a -1. The three blocks stand on the page
// together and so need different numbers.
TEST_F(MathSourceDialogs, ValuesOutsideARadioGroupOrListStayUnlessOneIsChosen)
{
    auto& math = Place<CTimeMath>(1, 1);
    math.m_nOperation = 7;
    auto& cond = Place<CTimeCond>(1, 2);
    cond.m_nCompare = 9;
    auto& timer = PlaceClass("CTimer", 1, 3);
    static_cast<CTimerBlock&>(timer).m_mode = 6;
    timer.m_diValues[0] = 5;
    auto mathDlg = Open(math);
    // The five buttons stand for consecutive operations; 1131 gives 3 in the table above, which
    // leaves nothing for a stored 7, so none may be checked.
    for (int id = 1128; id <= 1132; ++id)
        EXPECT_FALSE(Radio(mathDlg.get(), id)->isChecked()) << id;
    ASSERT_TRUE(PressOk(*mathDlg));
    mathDlg->Apply(math);
    EXPECT_EQ(math.m_nOperation, 7);
    auto condDlg = Open(cond);
    ASSERT_TRUE(PressOk(*condDlg));
    condDlg->Apply(cond);
    EXPECT_EQ(cond.m_nCompare, 9);
    auto timerDlg = Open(timer);
    // Qt reports -1 for a list without a selection, which is how a stored mode of 6 must appear.
    EXPECT_EQ(Combo(timerDlg.get(), 1271)->currentIndex(), -1);
    EXPECT_EQ(Combo(timerDlg.get(), 1318)->currentIndex(), -1);
    ASSERT_TRUE(PressOk(*timerDlg));
    timerDlg->Apply(timer);
    EXPECT_EQ(static_cast<CTimerBlock&>(timer).m_mode, 6);
    EXPECT_EQ(timer.m_diValues[0], 5);
}

TEST_F(MathSourceDialogs, ModeListsAreFixedWhileDebugging)
{
    auto& timer = PlaceClass("CTimerEx", 1, 1);
    auto& total = PlaceClass("CTimeTotal", 1, 2);
    auto& sin = PlaceClass("CMathSin", 1, 3);
    // Set before the dialogs are opened and cleared again before the widgets are examined: the
    // lists must have been fixed when the dialog was built and stay so in dialogs already open.
    debugging = 1;
    auto timerDlg = Open(timer);
    auto totalDlg = Open(total);
    auto sinDlg = Open(sin);
    debugging = 0;
    EXPECT_FALSE(Combo(timerDlg.get(), 1271)->isEnabled());
    EXPECT_FALSE(Combo(totalDlg.get(), 1095)->isEnabled());
    EXPECT_TRUE(Combo(sinDlg.get(), 1095)->isEnabled()) << "the function list is no mode list";
    EXPECT_TRUE(Edit(timerDlg.get(), 1200)->isEnabled());
    // Opens the same block once more with debugging off, while the first dialog still exists. The
    // temporary dialog lives to the end of this statement, long enough for the list to be
    // examined.
    EXPECT_TRUE(Combo(Open(timer).get(), 1271)->isEnabled());
}

TEST_F(MathSourceDialogs, OnlyTheStepSourcesHelpOpensATopic)
{
    auto& step = PlaceClass("CSourceStep", 1, 1);
    auto& ramp = PlaceClass("CSourceRamp", 1, 2);
    // Both blocks go through the same click, with the log emptied each time, so a message from one
    // cannot be counted for the other.
    for (CQvRect* block : {&ramp, &step}) {
        auto dlg = Open(*block);
        log.shown.clear();
        QTest::mouseClick(dlg->findChild<QPushButton*>("helpButton"), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        if (block == &ramp) {
            EXPECT_TRUE(log.shown.empty());
        } else {
            // No help folder beside the test: the page that was looked for is named.
            ASSERT_EQ(log.shown.size(), 1u);
            // Searches for the page's file name only, because the rest of the message is not fixed
            // by this test.
            EXPECT_NE(log.shown[0].text.find("阶跃信号功能块.htm"), std::string::npos) << log.shown[0].text;
        }
    }
}

// --- the text object ---

struct TextDialog : DialogFixture {
    TextDialog()
    {
        // The rectangle runs left 100, top 60, right 120, bottom 40, with top above bottom in
        // value. It is 20 wide and centred on (110, 50), the numbers the fitting test relies on.
        auto t = std::make_shared<CText>(CRect{100, 60, 120, 40});
        // A plain pointer for the tests to use; the document keeps the object alive once the local
        // shared pointer is gone.
        text = t.get();
        doc.AddObject(t);
        // Clears any mark left by adding the object, so that m_changed in a test tells only what
        // the dialog did.
        doc.SetChanged(0);
    }
    // Opens the properties of the text object and lets the handler act on the dialog while the
    // call waits for it. The handler must close the dialog, or the call does not return. This name
    // hides the helper Edit(dialog, id) used above, so the text tests look up their widgets with
    // findChild.
    BlockEditOutcome Edit(dovotest::ModalScript::Handler handle)
    {
        dovotest::ModalScript script;
        script.then(std::move(handle));
        BlockEditServices services{Context(), nullptr, nullptr};
        BlockEditOutcome out = EditBlockProperties(*text, services, nullptr);
        // Fails when no dialog came up for the handler, a case in which the outcome alone could
        // mislead.
        EXPECT_TRUE(script.done());
        return out;
    }
    CText* text = nullptr;
};

TEST_F(TextDialog, OkTakesTheTextAndFitsTheRectangleAroundItsCentre)
{
    // Copied before the edit, because OK on a changed text must leave the font as it was.
    const FontRecord font = text->m_font;
    const auto out = Edit([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "CTextDlg");
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("文本功能块"));
        EXPECT_FALSE(w->findChild<QLineEdit*>("edit1199")) << "no page";
        auto* e = w->findChild<QLineEdit*>("edit1177");
        EXPECT_EQ(e->text(), "Text");
        e->setText(QString::fromUtf8("主汽温度测点"));
        QTest::mouseClick(w->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    EXPECT_EQ(out.result, BlockEditOutcome::Result::Applied);
    EXPECT_EQ(text->m_text, "主汽温度测点");
    EXPECT_EQ(text->m_font, font);
    // Wider than the old rectangle's 20, so the checks below cannot pass with the rectangle left
    // at its first size.
    EXPECT_GT(text->m_textWidth, 20);
    // The rectangle holds the measured text with a margin of 5, its edges on multiples of 5,
    // around the old centre (110, 50).
    const CRect& r = text->m_rect;
    for (int edge : {r.left, r.top, r.right, r.bottom})
        EXPECT_EQ(edge % 5, 0) << edge;
    // Repeats the fitting from the old rectangle and the measured size with the program's own
    // functions; the plain number checks after it do not depend on them.
    const CRect fitted = FitRectToText(CRect{100, 60, 120, 40}, text->m_textWidth, text->m_textHeight);
    EXPECT_EQ(r, (CRect{SnapToFive(fitted.left), SnapToFive(fitted.top), SnapToFive(fitted.right),
                        SnapToFive(fitted.bottom)}));
    // Together with the next check this allows 5 to 15 beyond the text: a margin of 5 on both
    // sides makes 10, and moving the edges to multiples of 5 shifts that a little. A text 72 wide
    // may thus get a rectangle 80 or 85 wide.
    EXPECT_LE(r.right - r.left - text->m_textWidth, 15);
    EXPECT_GE(r.right - r.left - text->m_textWidth, 5);
    // Divides by 2.0 to keep a half: edges at 65 and 160 have their centre at 112.5, which is
    // within the 5 allowed.
    EXPECT_NEAR((r.left + r.right) / 2.0, 110, 5);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 50, 5);
    EXPECT_EQ(doc.m_changed, 1);
}

TEST_F(TextDialog, CancelChangesNothing)
{
    const auto out = Edit([](QWidget* w) {
        w->findChild<QLineEdit*>("edit1177")->setText("abc");
        // Closes the dialog as cancelled without going through a button; the text typed before it
        // must be dropped.
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(out.result, BlockEditOutcome::Result::Cancelled);
    EXPECT_EQ(text->m_text, "Text");
    EXPECT_EQ((text->m_rect), (CRect{100, 60, 120, 40}));
    EXPECT_EQ(doc.m_changed, 0);
}

// Opens the font chooser twice from one text dialog, cancelled the first time and accepted the
// second, with the same colour picked both times. Only the accepted choice may reach the dialog,
// and neither may reach the object.
TEST_F(TextDialog, TheFontChooserChangesFontAndColourOnlyWithOk)
{
    const FontRecord font = text->m_font;
    CTextDlg dlg(*text);
    // Holds one handler per opening of the chooser, used in the order they are added, so the two
    // ChooseFont calls must match them.
    dovotest::ModalScript script;
    script.then([](QWidget* w) {
        // The colour chosen, the chooser cancelled.
        w->findChild<QComboBox*>("colourList")->setCurrentIndex(9);
        static_cast<QDialog*>(w)->reject();
    });
    script.then([](QWidget* w) {
        auto* chooser = static_cast<CTextFontDlg*>(w);
        // Also shows that the colour picked in the cancelled chooser was not carried into this
        // one.
        EXPECT_EQ(chooser->Colour(), 0u) << "black to begin with";
        w->findChild<QComboBox*>("colourList")->setCurrentIndex(9);
        static_cast<QDialog*>(w)->accept();
    });
    dlg.ChooseFont();
    EXPECT_EQ(dlg.m_colour, 0u);
    dlg.ChooseFont();
    EXPECT_TRUE(script.done());
    // Red stands in the lowest byte, so 0x0000FF is red here, whereas Qt's own RGB values would
    // read it as blue.
    EXPECT_EQ(dlg.m_colour, 0x0000FFu) << "red";
    EXPECT_EQ(dlg.m_font, font) << "a font not changed keeps its record byte for byte";
    EXPECT_EQ(text->m_colour, 0u) << "the object waits for the text dialog's OK";
}

TEST_F(TextDialog, AChosenFontIsWrittenIntoTheRecord)
{
    // Works on the chooser directly, without showing it modally, so no script is needed.
    CTextFontDlg chooser(text->m_font, 0x00FF00);
    auto* fonts = chooser.findChild<QFontDialog*>();
    ASSERT_TRUE(fonts);
    // Takes the family from the chooser's current font and changes only size and style; this is
    // what lets the face name check below expect the stored name.
    QFont f(fonts->currentFont().family());
    f.setPointSize(12);
    f.setItalic(true);
    f.setUnderline(true);
    f.setBold(true);
    fonts->setCurrentFont(f);
    const LogFont lf = DecodeFontRecord(chooser.Font());
    EXPECT_EQ(lf.italic, 1);
    EXPECT_EQ(lf.underline, 1);
    // 700 is the bold weight on the LOGFONT scale, so Qt's bold must arrive as exactly this
    // number.
    EXPECT_EQ(lf.weight, 700);
    EXPECT_LT(lf.height, 0) << "a character height";
    EXPECT_EQ(lf.faceName, "Arial") << "the same family keeps the stored face name";
    // The colour passed to the constructor comes back when no other is picked, even though the
    // font has changed.
    EXPECT_EQ(chooser.Colour(), 0x00FF00u);
}

} // namespace
} // namespace dcs::diagram::test
