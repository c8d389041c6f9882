// The data rules of the control blocks' dialogs and panels: point binding, the OK checks and
// their messages, the option lists, the digital set-point generator's working mode, the input
// description values, the operator-command frames against bytes written out here, and the faces.
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_binding.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/control/control_rules.h"
#include "diagram/testing/analog_test_util.h"
#include "platform/draw/recording_context.h"
#include "runfile/type_codes.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;
using runfile::TypeCode;
using runfile::code;

namespace {

// A braced list does not convert to a span, so it goes through a vector. That temporary lives
// until the end of the calling expression, long enough for a check that reads the points during
// the call.
std::vector<int> points(std::initializer_list<int> v) { return v; }

// Stands for a diagram with one occupied number. The lambda captures by value, so it stays valid
// after this function returns.
BlockNumberTaken takenOnPage(int page, int number)
{
    return [=](int p, int n) { return p == page && n == number; };
}

} // namespace

TEST(ControlBinding, LogicPointsTakenByOtherBlocksAreNotOffered)
{
    // Nineteen places, one for each point of a device drive; 0 means unbound and is not reported.
    std::vector<int> device(19, 0), own(19, 0);
    device[0] = 90; // another drive's Ovr1 binds point 90 ...
    device[4] = 91; // ... and its ToM point 91
    own[0] = 90;    // the edited drive binds 90 at the same place
    const std::vector<ObjectPointBindings> objects = {
        {code(TypeCode::IODM), {81}},
        {code(TypeCode::PID), {1, 2, 3, 82}},
        {code(TypeCode::ANMS), {4, 5, 83, 84}},
        {code(TypeCode::DGMS), {85, 0, 86, 87}},
        {code(TypeCode::DSETPOINT), {88}},
        {code(TypeCode::DEVICE), device},
        {code(TypeCode::EDEVICE), points({0, 92})},
        {code(TypeCode::DEVICEEX), points({0, 0, 0, 93})},
        {code(TypeCode::IOAM), {94}}, // a numeric point: no logic binding
    };
    // Kinds that mix both sorts of points contribute their logic places alone: the fourth of PID
    // (82) and the last two of ANMS (83, 84). Point 90 is left out as the edited drive's own
    // binding, while 91 stays because the other drive holds it.
    const std::set<int> expected = {81, 82, 83, 84, 85, 86, 87, 88, 91, 92, 93};
    EXPECT_EQ(TakenLogicPoints(code(TypeCode::DEVICE), own, objects), expected);
    // Another kind's dialog counts the drive's 90 as taken.
    std::set<int> withDrive = expected;
    withDrive.insert(90);
    EXPECT_EQ(TakenLogicPoints(code(TypeCode::EDEVICE), std::vector<int>(21, 0), objects), withDrive);
    // The numeric list of the analog set-point generator.
    const std::vector<ObjectPointBindings> numeric = {{code(TypeCode::IOAM), {1}},
                                                      {code(TypeCode::PID), {2, 3, 4, 99}},
                                                      {code(TypeCode::ANMS), {5, 6, 98, 97}},
                                                      {code(TypeCode::SETPOINT), {7}},
                                                      {code(TypeCode::SETPOINT), {8}}};
    // The first argument is the edited block's own point, so 8 stays available. PID gives its
    // first three places and ANMS its first two; 97, 98 and 99 are logic points and do not count.
    EXPECT_EQ(TakenNumericPoints(8, numeric), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ControlBinding, PinSelectionBindingAndDoubleClick)
{
    const std::vector<PointChoice> station = {{81, "P81", "泵联锁"}, {82, "P82", "阀联锁"}};
    // Two lists with different roles: station holds the points offered for binding, whole also has
    // another station's point, so that a pin already bound there can still be looked up.
    std::vector<PointChoice> whole = station;
    whole.push_back({70, "OTHER", "另一站"});
    PinBindingState s;
    s.pins.resize(3);
    s.pins[1] = {70, "old"};
    // The result has three cases: an empty text clears the list's selection, a point's text
    // selects it, and no value leaves the selection alone. The call also makes the pin current,
    // and Select and DoubleClick act on the current pin.
    EXPECT_EQ(s.ChoosePin(0, whole), std::optional<std::string>(""));       // unbound: clear
    EXPECT_TRUE(s.Select(station, station[1].Text()));
    EXPECT_EQ(s.pins[0].number, 82);
    EXPECT_EQ(s.pins[0].tag, "P82");
    EXPECT_EQ(s.ChoosePin(1, whole), std::optional<std::string>(whole[2].Text())); // tag refreshed
    EXPECT_EQ(s.pins[1].tag, "OTHER");
    s.pins[2] = {55, "GONE"};
    EXPECT_EQ(s.ChoosePin(2, whole), std::nullopt); // no record: the selection stays
    // A double click's first click binds, the second unbinds the pin.
    s.ChoosePin(0, whole);
    EXPECT_TRUE(s.Select(station, station[0].Text()));
    EXPECT_TRUE(s.DoubleClick(station, station[0].Text()));
    EXPECT_EQ(s.pins[0].number, 0);
    EXPECT_TRUE(s.pins[0].tag.empty());
    // Pin 0 is unbound by now, so there is no binding to release and the call reports false.
    EXPECT_FALSE(s.DoubleClick(station, station[1].Text()));
}

TEST(ControlBinding, EveryPointOfTheStationIsOffered)
{
    // The function accepts this local type through shared pointers, so it works on whatever record
    // has these members; the test needs no real point class.
    struct Record {
        int m_pointNumber, m_station;
        std::string m_tag, m_description;
    };
    std::vector<std::shared_ptr<Record>> list;
    // Every third record goes to station 2, giving 500 there and 1000 to station 1. Number 1500 is
    // divisible by three, so the last point of station 1 is 1499.
    for (int i = 1; i <= 1500; ++i)
        list.push_back(std::make_shared<Record>(Record{i, i % 3 == 0 ? 2 : 1, "T" + std::to_string(i), ""}));
    EXPECT_EQ(AllStationPoints(list, 1).size(), 1000u);
    EXPECT_EQ(AllStationPoints(list, 2).size(), 500u);
    EXPECT_EQ(AllStationPoints(list, 1).back().pointNumber, 1499);
}

TEST(ControlChecks, DriveAndDigitalStationRefusals)
{
    EXPECT_EQ(CheckDriveDialog(1, 3, 0, {}, points({}))->text, kMsgBlockNumberNotPositive);
    EXPECT_EQ(CheckDriveDialog(1, 3, 4, takenOnPage(1, 4), points({}))->text,
              "在第1页内已经存在4号块,请重新输入块号！");
    // The number is reported as taken, but it is the block's own unchanged 3, so the check passes
    // on to the points, where 5 occurs twice. The repeated zeros are unbound pins and do not
    // clash.
    const auto same = CheckDriveDialog(1, 3, 3, takenOnPage(1, 3), points({0, 5, 0, 0, 5}));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->text, "将输入输出连接到同一个DM点上，请重新连接");
    EXPECT_TRUE(same->caption.empty()); // the application's own caption
    EXPECT_FALSE(CheckDriveDialog(1, 3, 3, takenOnPage(1, 3), points({0, 0, 5, 6, 0})));

    struct Pair {
        std::array<int, 4> p;
        const char* text;
    };
    // Rows follow the order of the checks, and several contain later clashes too, so they also
    // prove that the first one is reported. In {7, 8, 7, 7} PV equals DO and SO, and DO equals SO;
    // the PV-DO message wins. In {0, 8, 0, 8} the equal zeros of PV and DO are passed over and
    // SI-SO is reported.
    const Pair pairs[] = {
        {{7, 7, 7, 7}, "过程变量和切换输入值连接到相同的逻辑量点上，请重新选择！"},
        {{7, 8, 7, 7}, "过程变量和数字量输出连接到相同的逻辑量点上，请重新选择！"},
        {{7, 8, 9, 7}, "过程变量和状态指示输出连接到相同的逻辑量点上，请重新选择！"},
        {{0, 8, 8, 8}, "切换输入值和数字量输出连接到相同的逻辑量点上，请重新选择！"},
        {{0, 8, 0, 8}, "切换输入值和状态指示输出连接到相同的逻辑量点上，请重新选择！"},
        {{1, 2, 9, 9}, "数字量输出值和状态指示输出连接到相同的逻辑量点上，请重新选择！"},
    };
    for (const auto& pair : pairs) {
        const auto r = CheckDgmsDialog(1, 2, 2, {}, pair.p);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, pair.text);
    }
    EXPECT_FALSE(CheckDgmsDialog(1, 2, 2, {}, std::array<int, 4>{0, 0, 3, 4}));
}

TEST(ControlChecks, StepCountAndTimesAreRefusedOutsideTheSequencersRoom)
{
    const std::vector<std::int32_t> zero(8, 0);
    for (int count : {1, 8})
        EXPECT_FALSE(CheckStepDialog(1, 1, 1, {}, count, zero, zero)) << count;
    for (int count : {0, 9, -1})
        EXPECT_EQ(CheckStepDialog(1, 1, 1, {}, count, zero, zero)->text, kMsgStepCount) << count;
    std::vector<std::int32_t> negative = zero;
    // The last of the eight times is the negative one, so a check that stopped early would miss
    // it. Set and limit times share one message.
    negative[7] = -1;
    EXPECT_EQ(CheckStepDialog(1, 1, 1, {}, 8, zero, negative)->text, kMsgStepTimeNegative);
    EXPECT_EQ(CheckStepDialog(1, 1, 1, {}, 8, negative, zero)->text, kMsgStepTimeNegative);
    // The block number comes first.
    EXPECT_EQ(CheckStepDialog(1, 1, 0, {}, 0, zero, zero)->text, kMsgBlockNumberNotPositive);
    // Rounding would give 3 and -3, and rounding down would give -3 for the second value.
    EXPECT_EQ(StepAnalogShown(2.7), 2);
    EXPECT_EQ(StepAnalogShown(-2.7), -2);
}

TEST(ControlChecks, DigitalSetpointWorkingMode)
{
    // A pulse time is stored as its negative: -1500 shows the pulse item with 1500, and
    // WorkingModeOf turns that pair back into -1500. Modes 1 and 2 are plain item indexes with the
    // time edit disabled.
    const DSetpointModeView pulse = ViewOfWorkingMode(-1500);
    EXPECT_EQ(pulse.item, 0u);
    EXPECT_EQ(pulse.pulseTime, 1500);
    EXPECT_TRUE(pulse.pulseTimeEnabled);
    EXPECT_EQ(ViewOfWorkingMode(2).item, 2u);
    EXPECT_FALSE(ViewOfWorkingMode(1).pulseTimeEnabled);
    EXPECT_EQ(WorkingModeOf(0, 1500), -1500);
    EXPECT_EQ(WorkingModeOf(1, 1500), 1);
    // Both ends belong to the range, so 100000 passes and 100001 does not.
    EXPECT_FALSE(CheckDSetpointDialog(1, 1, 1, {}, 0, 100000));
    EXPECT_EQ(CheckDSetpointDialog(1, 1, 1, {}, 0, 100001)->text, kMsgPulseTimeRange);
    EXPECT_EQ(CheckDSetpointDialog(1, 1, 1, {}, 0, -1)->text, kMsgPulseTimeRange);
    EXPECT_FALSE(CheckDSetpointDialog(1, 1, 1, {}, 2, 100001)); // no pulse: the time is not taken
}

// The extended drive's dialog fills, preselects and exchanges its nine parameters as the device
// drive's does, and its input description dialog stores what is chosen.
TEST(ControlChecks, DriveListsAndInputDescriptionsOfBothDrives)
{
    DriveParams p;
    p.MP = 2;
    // The list has twelve items with indexes 0 to 11, so 12 is the first value that selects
    // nothing.
    p.OutM = 12;
    EXPECT_EQ(DriveListSelection(p, DriveList::MP), std::optional<std::size_t>(2));
    EXPECT_EQ(DriveListSelection(p, DriveList::OutM), std::nullopt); // stays 12 until chosen
    EXPECT_EQ(DriveListItems(DriveList::OutM).size(), 12u);
    EXPECT_EQ(DriveListItems(DriveList::Tout)[2], "2-当无指令输出而FB1或FB2变化时为跳闸（Trip输出）");
    ChooseDriveItem(p, DriveList::STP, 5);
    // FLB offers two items, so index 2 is refused and the parameter keeps its 0.
    ChooseDriveItem(p, DriveList::FLB, 2); // no such item
    EXPECT_EQ(p.STP, 5);
    EXPECT_EQ(p.FLB, 0);

    CControlDeviceEx ex(CRect{0, 0, 70, -230});
    // The dialog data holds copies, and desc copies them again, so choices made here do not reach
    // the block. The free flags need one entry for each of the 22 inputs.
    DriveDialogData data{1, 1, ex.m_params, ex.m_diValues, std::vector<bool>(22, true)};
    data.free[4] = false;
    InputDescriptionValues desc{data.diValues, data.free};
    EXPECT_TRUE(desc.Choose(0, 1));
    EXPECT_FALSE(desc.Choose(4, 1)); // a wired input keeps its value
    EXPECT_FALSE(desc.Choose(1, 2));
    EXPECT_EQ(desc.values[0], 1);
    EXPECT_EQ(desc.values[4], 0);
}

TEST(ControlCommands, PanelFramesAgainstWrittenBytes)
{
    RecordBytes mds;
    // The length counts itself: 4 + 3 letters + four integers of 4 bytes = 23. The integers are
    // station, kind, sequence and value.
    mds.i({23}).raw("MDS").i({2, 5, 17, 4});
    EXPECT_EQ(MdsFrame(2, DebugKind::Device, 17, 4), mds.b);
    RecordBytes msp, hao;
    msp.i({35}).raw("MSP").i({2, 0, 9}).d({-2.5}).zeros(8);
    hao.i({19}).raw("HAO").i({2, 0, 9});
    // One button press yields two frames in this order, both with the same sequence number. A
    // decrease is the same command with a negative amount.
    EXPECT_EQ(MspFrames(2, DebugKind::Anms, 9, -2.5), (std::vector<Bytes>{msp.b, hao.b}));
    RecordBytes fao;
    fao.i({27}).raw("FAO").i({3, 1, 4}).d({12.5});
    EXPECT_EQ(FaoFrame(3, DebugKind::Setpoint, 4, 12.5), fao.b);
    RecordBytes press;
    // The caller passes no kind; the frame carries 4, DSetpoint. The 16 zero bytes are an amount
    // of 0.0 and the usual eight zeros after it.
    press.i({35}).raw("MAO").i({3, 4, 6}).zeros(16);
    EXPECT_EQ(OperatePressFrame(3, 6), press.b);
    EXPECT_EQ(MdoFrame(1, DebugKind::Dgms, 2, 1).size(), 23u);
    // Offset 11 follows the length (4), the letters (3) and the station (4), so it is the low byte
    // of the kind.
    EXPECT_EQ(MaoFrames(1, DebugKind::AnmsEx, 2, 1.0)[0][11], 7);
}

TEST(ControlFaces, TextsAtTheirPlaces)
{
    // The rectangle starts away from the origin, so texts must be placed relative to its left and
    // top edges: M/A lies 20 right of 100 and 40 below 200.
    CControlAnms a(CRect{100, 200, 160, 110});
    a.m_label = "FW";
    RecordingContext dc;
    a.Draw(dc, nullptr);
    EXPECT_TRUE(dc.has("text M/A @120,160 h12 c0"));
    EXPECT_TRUE(dc.has("text X @105,193 h8 c0"));
    EXPECT_TRUE(dc.has("text MRE @105,123 h8 c0"));
    EXPECT_TRUE(dc.has("text DEC @138,128 h8 c0"));
    // Label centred between left + 4 and right - 6: 104 + (60 - 10 - 12) / 2, under the page-block
    // label (15 units deep under the bottom edge).
    EXPECT_TRUE(dc.has("text FW @123,96 h15 c0"));

    // With left and top at 0 the expected coordinates are the face offsets themselves; y is
    // negative below the top edge.
    CControlDevice d(CRect{0, 0, 70, -140});
    RecordingContext dd;
    d.Draw(dd, nullptr);
    EXPECT_TRUE(dd.has("text I @35,-75 h15 c0"));
    EXPECT_TRUE(dd.has("text V @33,-60 h15 c0"));
    EXPECT_TRUE(dd.has("text RepA @5,-57 h8 c0"));
    EXPECT_TRUE(dd.has("text ToTp @5,-127 h8 c0"));
    EXPECT_TRUE(dd.has("text OpFL @48,-87 h8 c0"));

    CControlDeviceEx x(CRect{0, 0, 70, -230});
    RecordingContext dx;
    x.Draw(dx, nullptr);
    EXPECT_TRUE(dx.has("text X @33,-135 h15 c0"));
    EXPECT_TRUE(dx.has("text ReqA @5,-217 h8 c0"));
    EXPECT_TRUE(dx.has("text OpFL @48,-176 h8 c0"));
}

TEST(ControlFaces, EveryClassWritesItsTitleAndPins)
{
    // First and last entries of a column fix its spacing: S at -55 and P at -100 leave three gaps
    // of 15, and Step8, fourteenth in its column, lies at -7 - 130 = -137.
    const std::pair<const char*, std::vector<std::string>> faces[] = {
        {"CControlAnmsEx", {"text M/A @22,-45 h12 c0", "text -EX @22,-55 h12 c0", "text AR @5,-97 h8 c0"}},
        {"CControlDgms", {"text DMS @20,-25 h12 c0", "text SI @6,-36 h8 c0", "text SO @45,-36 h8 c0"}},
        {"CControlSetpoint", {"text ASET @17,-16 h12 c0", "text AO @45,-17 h8 c0"}},
        {"CControlDSetpoint", {"text DSET @17,-16 h12 c0", "text DO @45,-17 h8 c0"}},
        {"CControlStep", {"text S @28,-55 h15 c0", "text P @28,-100 h15 c0", "text Jstep @5,-157 h8 c0",
                          "text Step8 @45,-137 h8 c0"}},
        {"CControlEdevice", {"text E @31,-15 h15 c0", "text I @33,-75 h15 c0", "text Local @5,-117 h8 c0",
                             "text LOCK @46,-87 h8 c0"}},
    };
    for (const auto& [cls, texts] : faces) {
        SCOPED_TRACE(cls);
        auto b = makeBlock(cls);
        // A fresh context for each class, so a text drawn by an earlier block cannot satisfy a
        // later row.
        RecordingContext dc;
        b->Draw(dc, nullptr);
        for (const auto& t : texts)
            EXPECT_TRUE(dc.has(t)) << t;
    }
}
