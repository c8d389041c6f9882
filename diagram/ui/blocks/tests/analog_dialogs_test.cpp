// The analog processing blocks' dialogs through their real widgets: every dialog loads its block,
// takes typed values and chosen items, and writes the listed members back on OK; the value
// controls of wired inputs are disabled and keep their values; the PID dialog refuses PV and SP on
// one point and offers the station's points that no other block binds; the single-neuron dialog
// checks its gains in order; the transfer function I dialog normalises its lists and refuses a gain
// of 0 with the gain put back.
#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/choice_opsel.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control2_senint.h"
#include "diagram/blocks/analog/control3_senint.h"
#include "diagram/blocks/analog/control_leadlag.h"
#include "diagram/blocks/analog/control_ma_balance.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/blocks/analog/control_snc.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf2.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/ui/blocks/analog/pid_dialogs.h"
#include "diagram/ui/blocks/analog/point_binding_panel.h"
#include "diagram/ui/blocks/analog/snc_dlg.h"
#include "dialog_fixture.h"

#include <functional>

namespace dcs::diagram::test {
namespace {

// Drives the analog blocks' dialogs through their widgets, largely from one table. A Case names a
// block class, what to type and choose by control id, and a check to run on the block afterwards.
// Three tests walk the whole table: each places a block as number 1 of page 1, works on its dialog
// and removes the block, because the next class takes the same number. PidPoints adds a set of
// points for the tests of the point lists, and the transfer function test works on a single block.
struct Case {
    const char* className;
    std::vector<std::pair<int, const char*>> typed; // edit id, text
    std::vector<std::pair<int, int>> chosen;        // list id, item
    std::vector<int> inputControls;                 // the value controls of the inputs, in pin order
    std::function<void(const CQvRect&)> check;
};

// A cast to a reference throws std::bad_cast when the block is of another class, so a wrong entry
// in the table fails the test instead of reading foreign memory.
template <class T>
const T& As(const CQvRect& b)
{
    return dynamic_cast<const T&>(b);
}

// The table is built on the first call and then shared by the tests that walk it, so a new class
// added here is covered by all three.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"CChoiceInsel", {{1072, "1.5"}, {1071, "-2"}, {1070, "0.25"}, {1075, "4"}}, {{1251, 0}}, {1072, 1071, 1251},
         [](const CQvRect& b) {
             // Comparing the whole vector also fixes the number of analog inputs, here two.
             EXPECT_EQ(b.m_aiValues, (std::vector<double>{1.5, -2}));
             // Item 0 is chosen because it shows that something was written: an untouched digital
             // input of a placed block holds 1, as the middle value of CChoiceDisel's {0, 1, 0}
             // shows.
             EXPECT_EQ(b.m_diValues[0], 0);
             // Control ids have a meaning within one dialog only: 1070 is this rate here, but the
             // first analog input in CChoiceOpsel.
             EXPECT_EQ(As<CChoiceInsel>(b).m_rateAi1ToAi2, 0.25);
             EXPECT_EQ(As<CChoiceInsel>(b).m_rateAi2ToAi1, 4);
         }},
        {"CChoiceOpsel", {{1070, "7"}, {1073, "3.5"}}, {{1251, 0}}, {1070, 1251},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues[0], 7);
             EXPECT_EQ(b.m_diValues[0], 0);
             EXPECT_EQ(As<CChoiceOpsel>(b).m_switchRate, 3.5);
         }},
        {"CChoiceMed", {{1070, "1"}, {1075, "2"}, {1073, "3"}}, {}, {1070, 1075, 1073},
         [](const CQvRect& b) { EXPECT_EQ(b.m_aiValues, (std::vector<double>{1, 2, 3})); }},
        {"CChoiceMax", {{1070, "1"}, {1075, "2"}, {1073, "3"}, {1074, "4"}}, {}, {1070, 1075, 1073, 1074},
         [](const CQvRect& b) { EXPECT_EQ(b.m_aiValues, (std::vector<double>{1, 2, 3, 4})); }},
        {"CChoiceMin", {{1070, "-1"}, {1075, "-2"}, {1073, "-3"}, {1074, "-4"}}, {}, {1070, 1075, 1073, 1074},
         [](const CQvRect& b) { EXPECT_EQ(b.m_aiValues, (std::vector<double>{-1, -2, -3, -4})); }},
        {"CChoiceHi", {{1198, "9"}}, {}, {}, [](const CQvRect& b) { EXPECT_EQ(b.m_blockNumber, 9); }},
        {"CChoiceLow", {{1198, "9"}}, {}, {}, [](const CQvRect& b) { EXPECT_EQ(b.m_blockNumber, 9); }},
        {"CChoiceDisel", {}, {{1244, 0}, {1255, 0}}, {1244, 1245, 1255},
         [](const CQvRect& b) { EXPECT_EQ(b.m_diValues, (std::vector<int>{0, 1, 0})); }},
        {"CChoiceDosel", {}, {{1255, 0}}, {1251, 1255},
         [](const CQvRect& b) { EXPECT_EQ(b.m_diValues, (std::vector<int>{1, 0})); }},
        {"CChoiceDg2of3", {}, {{1246, 0}}, {1244, 1245, 1246},
         [](const CQvRect& b) { EXPECT_EQ(b.m_diValues, (std::vector<int>{1, 1, 0})); }},
        {"CConst", {{1070, "2"}, {1002, "-2"}}, {}, {1070},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues[0], 2);
             EXPECT_EQ(As<CConst>(b).m_k, -2);
         }},
        {"CControl2Senint", {{1201, "1"}, {1200, "2"}, {1202, "3"}, {1203, "-4"}, {1204, "5"}}, {{1321, 2}, {1271, 1}},
         {1201, 1200},
         [](const CQvRect& b) {
             const auto& s = As<CControl2Senint>(b);
             EXPECT_EQ(b.m_aiValues, (std::vector<double>{1, 2}));
             // The item's index is the value stored: item 2 of list 1321 gives mode 2, item 1 of
             // list 1271 gives 1.
             EXPECT_EQ(s.m_workMode, 2);
             EXPECT_EQ(s.m_autoOutputMode, 1);
             EXPECT_EQ(s.m_alarmDeviation, 3);
             // A negative deadband is taken as typed.
             EXPECT_EQ(s.m_alarmDeadband, -4);
             EXPECT_EQ(s.m_safeOutput, 5);
         }},
        {"CControl3Senint", {{1205, "6"}}, {{1321, 3}, {1271, 6}}, {1201, 1200, 1205},
         [](const CQvRect& b) {
             // Only the third input is typed here; 1205 stands third among the input controls,
             // hence index 2.
             EXPECT_EQ(b.m_aiValues[2], 6);
             EXPECT_EQ(As<CControl3Senint>(b).m_workMode, 3);
             EXPECT_EQ(As<CControl3Senint>(b).m_autoOutputMode, 6) << "PV3";
         }},
        {"CControl2IB", {{1400, "1"}, {1084, "2"}, {1401, "3"}, {1402, "4"}, {1201, "5"}, {1202, "6"}}, {{1327, 0}},
         {1400, 1084, 1401, 1402, 1201, 1202, 1326, 1327},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues, (std::vector<double>{1, 2, 3, 4, 5, 6}));
             // List 1326 is left alone and keeps its 1, while 1327 is set to 0.
             EXPECT_EQ(b.m_diValues, (std::vector<int>{1, 0}));
         }},
        {"CControlMABalance", {{1070, "1"}, {1208, "8"}, {1061, "10"}, {1062, "20"}}, {{1333, 0}, {1399, 2}},
         {1070, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333},
         [](const CQvRect& b) {
             const auto& m = As<CControlMABalance>(b);
             EXPECT_EQ(b.m_aiValues[0], 1);
             // The seventeen input controls are nine analog ones, 1070 and 1201 to 1208, then
             // eight digital ones, 1326 to 1333. So 1208 is analog input 8.
             EXPECT_EQ(b.m_aiValues[8], 8);
             // 1333 is the last of the eight digital lists, index 7.
             EXPECT_EQ(b.m_diValues[7], 0);
             EXPECT_EQ(m.m_outputHigh, 10);
             EXPECT_EQ(m.m_outputLow, 20) << "a low limit above the high one is taken";
             EXPECT_EQ(m.m_outputSelect, 2);
         }},
        {"CControlLeadlag", {{1070, "1"}, {1072, "-2"}, {1071, "0"}}, {}, {1070},
         [](const CQvRect& b) {
             EXPECT_EQ(b.m_aiValues[0], 1);
             // Negative and zero values both pass this dialog.
             EXPECT_EQ(As<CControlLeadlag>(b).m_t1, -2);
             EXPECT_EQ(As<CControlLeadlag>(b).m_t2, 0);
         }},
        {"CControlPid",
         {{1070, "1"}, {1084, "8"}, {1154, "2"}, {1077, "3"}, {1074, "150"}, {1079, "-50"}, {1075, "90"}, {1081, "7"}},
         {{1248, 0}, {1155, 0}, {1156, 1}},
         {1070, 1087, 1071, 1072, 1073, 1082, 1083, 1084, 1248},
         [](const CQvRect& b) {
             const auto& p = As<CControlPid>(b);
             EXPECT_EQ(b.m_aiValues[0], 1);
             // 1084 is the eighth analog control in pin order, which gives index 7.
             EXPECT_EQ(b.m_aiValues[7], 8);
             EXPECT_EQ(b.m_diValues[0], 0);
             EXPECT_EQ(p.m_k1, 2);
             EXPECT_EQ(p.m_k2, 3);
             EXPECT_EQ(p.m_outputRangeHigh, 150);
             EXPECT_EQ(p.m_outputRangeLow, -50);
             EXPECT_EQ(p.m_outputHigh, 90);
             EXPECT_EQ(p.m_outputRate, 7);
             EXPECT_EQ(p.m_action, 0);
             EXPECT_EQ(p.m_outputMode, 1);
         }},
        {"CControlPidEx", {{1088, "4"}, {1157, "0.5"}, {1075, "80"}}, {{1250, 0}, {1156, 1}},
         {1070, 1087, 1071, 1072, 1073, 1082, 1083, 1088, 1084, 1248, 1249, 1250},
         [](const CQvRect& b) {
             const auto& p = As<CControlPidEx>(b);
             // 1088 stands before 1084 in this dialog's pin order, so it has index 7, the place
             // that 1084 has in CControlPid.
             EXPECT_EQ(b.m_aiValues[7], 4);
             // Three digital inputs, of which just the last, 1250, was set to 0.
             EXPECT_EQ(b.m_diValues, (std::vector<int>{1, 1, 0}));
             EXPECT_EQ(p.m_k3, 0.5);
             EXPECT_EQ(p.m_outputHigh, 80);
             EXPECT_EQ(p.m_outputMode, 1);
         }},
        {"CControlSnc", {{1334, "3"}, {1104, "0.5"}, {1073, "2"}, {1329, "3"}, {1171, "0.1"}, {1081, "9"}}, {{1328, 0}},
         {1070, 1071, 1334, 1328},
         [](const CQvRect& b) {
             const auto& s = As<CControlSnc>(b);
             // 1334 comes after 1070 and 1071, so it is analog input 2.
             EXPECT_EQ(b.m_aiValues[2], 3);
             EXPECT_EQ(b.m_diValues[0], 0);
             EXPECT_EQ(s.m_learningRate, 0.5);
             EXPECT_EQ(s.m_initialGain, 2);
             EXPECT_EQ(s.m_gainCorrection, 3);
             EXPECT_EQ(s.m_deadBand, 0.1);
             EXPECT_EQ(s.m_outputRate, 9);
         }},
        {"CCtf1", {{1070, "1"}, {1006, "5"}, {1015, "2"}, {1016, "2, 4, 6"}, {1017, "1 3"}}, {}, {1070},
         [](const CQvRect& b) {
             const auto& c = As<CCtf1>(b);
             EXPECT_EQ(c.m_initialOutput, 5);
             EXPECT_EQ(c.m_gain, 2);
             // The texts are kept exactly as typed, beside the arrays worked out from them; commas
             // and spaces both separate the numbers.
             EXPECT_EQ(c.m_denominatorText, "2, 4, 6");
             EXPECT_EQ(c.m_numeratorText, "1 3");
             // The order is the number of denominator coefficients less one: three give 2.
             EXPECT_EQ(c.m_order, 2);
             // The list is divided by its first coefficient, which is then not stored: "2, 4, 6"
             // becomes 4/2 = 2 and 6/2 = 3.
             EXPECT_EQ(c.m_denominator[0], 2.0);
             EXPECT_EQ(c.m_denominator[1], 3.0);
             // The numerator has two coefficients against the denominator's three, so its order is
             // lower and no direct part is left.
             EXPECT_EQ(c.m_feedthrough, 0.0);
             // The numerator is divided by the same leading 2: 1/2 = 0.5 and 3/2 = 1.5. The gain,
             // also 2 here, is not multiplied in; it would have given 1 and 3.
             EXPECT_EQ(c.m_numerator[0], 0.5);
             EXPECT_EQ(c.m_numerator[1], 1.5);
         }},
        {"CCtf2", {{1070, "1"}, {1015, "3"}, {1022, "20"}, {1023, "3"}, {1006, "-1"}}, {}, {1070},
         [](const CQvRect& b) {
             const auto& c = As<CCtf2>(b);
             EXPECT_EQ(c.m_gain, 3);
             EXPECT_EQ(c.m_timeConstant, 20);
             EXPECT_EQ(c.m_order, 3);
             EXPECT_EQ(c.m_initialOutput, -1);
         }},
    };
    return cases;
}

// Adds nothing to the fixture; it names the suite and is the base of PidPoints.
struct AnalogDialogs : DialogFixture {};

TEST_F(AnalogDialogs, OkWritesTheListedMembersBack)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        auto dlg = Open(block);
        ASSERT_TRUE(dlg);
        Fill(dlg.get(), c.typed, c.chosen);
        // An ASSERT ends the whole test, so the classes after a refused one are not tried; the
        // message tells why OK was refused.
        ASSERT_TRUE(PressOk(*dlg)) << LastMessage();
        // Pressing OK does not change the block; the values reach it through this call, as they do
        // for a caller of the dialog.
        dlg->Apply(block);
        c.check(block);
        // Number 1 on page 1 must be free again for the next class.
        Remove(block);
    }
}

TEST_F(AnalogDialogs, WiredInputsAreDisabledAndKeepTheirValues)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        // CChoiceHi and CChoiceLow have no input controls in the table, so the helper gets an
        // empty list for them.
        ExpectWiredInputsDisabledAndKept(block, c.inputControls);
        // The block is found by its address, and `block` must not be used after this.
        std::erase_if(doc.Objects(), [&](const auto& o) { return o.get() == &block; });
    }
}

TEST_F(AnalogDialogs, EveryDialogRunsTheBlockNumberChecks)
{
    // This block stays through the whole loop and holds number 2, which the second half of each
    // round tries to take.
    PlaceClass("CConst", 1, 2);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1);
        auto dlg = Open(block);
        // Messages of the previous class are cleared, so that LastMessage() speaks of this dialog.
        log.shown.clear();
        Type(dlg.get(), 1198, "0");
        EXPECT_FALSE(PressOk(*dlg));
        EXPECT_EQ(LastMessage(), "页号应该是大于0的整数，请重新输入！");
        // A refusal puts the number back with which the dialog was opened, here 1.
        EXPECT_EQ(Edit(dlg.get(), 1198)->text(), "1");
        // A number in use on the page is refused by every dialog, the optimised PID's included.
        Type(dlg.get(), 1198, "2");
        EXPECT_FALSE(PressOk(*dlg));
        EXPECT_EQ(LastMessage(), "在第1页内已经存在2号块,请重新输入块号！");
        EXPECT_EQ(Edit(dlg.get(), 1198)->text(), "1");
        std::erase_if(doc.Objects(), [&](const auto& o) { return o.get() == &block; });
    }
}

// Points of station 1 (numbers 1 to 4) and of station 2 (5) in the numeric list, 11 and 12 in the logic list.
struct PidPoints : AnalogDialogs {
    // The points are in place before a test opens a dialog. Point 5 is the one numeric point of
    // another station, there to show that it is not offered.
    PidPoints()
    {
        auto am = [&](int number, int station, const char* tag, const char* description) {
            auto r = std::make_shared<CDataAM>();
            r->m_pointNumber = number;
            r->m_station = station;
            r->m_tag = tag;
            r->m_description = description;
            points.listDataAM.AddTail(r);
        };
        am(1, 1, "FT101", "给水流量");
        am(2, 1, "PT102", "主汽压力");
        am(3, 1, "TT103", "主汽温度");
        am(4, 1, "LT104", "汽包水位");
        am(5, 2, "FT201", "其他站");
        // The tags are made from the numbers, DM11 and DM12; point 12 is the one the DO test
        // binds.
        for (int n : {11, 12}) {
            auto r = std::make_shared<CDataDM>();
            r->m_pointNumber = n;
            r->m_station = 1;
            r->m_tag = "DM" + std::to_string(n);
            r->m_description = "逻辑";
            points.listDataDM.AddTail(r);
        }
    }
    // An entry's expected text: the tag, ten spaces and the description. The gap is ten spaces
    // whatever the tag's length, not padding to a column.
    static QString Entry(const char* tag, const char* description)
    {
        return QString::fromUtf8(tag) + QString(10, ' ') + QString::fromUtf8(description);
    }
};

TEST_F(PidPoints, PidListsOfferTheStationsFreePointsAndRefusePvEqualToSp)
{
    auto& other = Place<CControlPid>(1, 5);
    other.m_spPoint = 2; // SP of another PID block
    // Point 3 is held by a block that is not a PID, so the lists have to look at input and output
    // blocks too.
    Place<CIoAm>(1, 6).m_point = {3, "TT103"};
    auto& pid = Place<CControlPid>(1, 1);
    pid.m_pvPoint = 1;
    pid.m_doPoint = 12;
    auto dlg = Open(pid);
    auto* numeric = List(dlg.get(), 1275);
    // Of points 1 to 5, point 2 is the other PID's SP, 3 belongs to the CIoAm block and 5 to
    // station 2. Point 1 stays on offer although it is bound, because this very block binds it as
    // PV; 4 is free.
    EXPECT_EQ(Entries(numeric), (QStringList{Entry("FT101", "给水流量"), Entry("LT104", "汽包水位")}));
    EXPECT_EQ(Selected(numeric), Entry("FT101", "给水流量")) << "PV's point is shown";
    EXPECT_EQ(Selected(List(dlg.get(), 1277)), Entry("DM12", "逻辑"));

    QTest::mouseClick(Radio(dlg.get(), 1285), Qt::LeftButton); // SP
    // The one numeric list serves the pin whose radio button is chosen; SP has no point yet, so
    // nothing is selected.
    EXPECT_TRUE(Selected(numeric).isEmpty());
    // The click itself is accepted although PV already has this point; the clash is found at OK.
    ClickEntry(numeric, Entry("FT101", "给水流量"));
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "过程变量和设定值连接到相同的数值量点上，请重新选择！");
    ClickEntry(numeric, Entry("LT104", "汽包水位"));
    // Double-clicking the bound logic point unbinds DO.
    ClickEntry(List(dlg.get(), 1277), Entry("DM12", "逻辑"), true);
    EXPECT_TRUE(Selected(List(dlg.get(), 1277)).isEmpty());
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(pid);
    // PV keeps point 1 and SP has 4; the two zeros are unbound pins, the second fact being checked
    // for DO by its empty tag below.
    EXPECT_EQ(pid.Points(), (BoundPoints{1, 4, 0, 0}));
    EXPECT_EQ(pid.m_spTag, "LT104");
    EXPECT_EQ(pid.m_pvTag, "FT101");
    // Unbinding clears the tag as well as the number.
    EXPECT_EQ(pid.m_doTag, "");
}

TEST_F(PidPoints, SncChecksItsGainsInOrderAndSkipsPidPoints)
{
    Place<CControlPid>(1, 5).m_aoPoint = 4;
    auto& snc = Place<CControlSnc>(1, 1);
    auto dlg = Open(snc);
    // Station 1 has four numeric points, and point 4 is taken by the PID, which leaves three.
    EXPECT_EQ(Entries(List(dlg.get(), 1275)).size(), 3) << "the PID's AO point is not offered";
    // Three wrong values are typed at once, so that each OK shows which check comes first: the
    // initial gain, then its correction, then the block number.
    Type(dlg.get(), 1073, "0");
    Type(dlg.get(), 1329, "-1");
    Type(dlg.get(), 1198, "5");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "比例系数初值应该大于0，请重新输入！");
    Type(dlg.get(), 1073, "1");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "比例系数修正系数应该大于0，请重新输入！") << "before the number in use";
    Type(dlg.get(), 1329, "1");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "在第1页内已经存在5号块,请重新输入块号！");
    // Nothing is typed before this OK: the refusal has put the opening number 1 back in place of
    // 5, and the two gains are already good.
    EXPECT_TRUE(PressOk(*dlg));
}

TEST_F(AnalogDialogs, TransferFunctionRefusesAZeroGainAndBadLists)
{
    auto& ctf = Place<CCtf1>(1, 1);
    // Set before the dialog opens, so that the gain edit starts with 2, the text expected back
    // after the refusal.
    ctf.m_gain = 2;
    auto dlg = Open(ctf);
    Type(dlg.get(), 1015, "0");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "常系数项不能为0!");
    EXPECT_EQ(log.shown.back().kind, MessageKind::Error);
    EXPECT_EQ(Edit(dlg.get(), 1015)->text(), "2") << "the gain shown before comes back";
    struct ListCase {
        const char *denominator, *numerator, *message;
    };
    // The first pair has a numerator of order 2 over a denominator of order 1. An empty
    // denominator gets the same message as one that starts with 0. The last has twenty-one
    // coefficients.
    for (const ListCase& c : {ListCase{"1, 1", "1, 1, 1", "分子阶次不能高于分母阶次!"},
                              ListCase{"0, 1", "1", "分母第一个常数项不能为0!"},
                              ListCase{"", "", "分母第一个常数项不能为0!"},
                              ListCase{"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "1", "对象最高为20阶!"}}) {
        Type(dlg.get(), 1016, c.denominator);
        Type(dlg.get(), 1017, c.numerator);
        // One dialog takes all the pairs in turn, since a refused OK leaves it usable; the
        // denominator is printed to tell which pair failed.
        EXPECT_FALSE(PressOk(*dlg)) << c.denominator;
        EXPECT_EQ(LastMessage(), c.message);
    }
    // Twenty coefficients, one fewer than the refused list, are the longest accepted here and give
    // order 19.
    Type(dlg.get(), 1016, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(ctf);
    EXPECT_EQ(ctf.m_order, 19);
}

} // namespace
} // namespace dcs::diagram::test
