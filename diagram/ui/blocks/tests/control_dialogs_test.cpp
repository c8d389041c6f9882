// The operator control blocks' dialogs through their real widgets, on a point database of station 1
// with logic and numeric points: each dialog's values written back on "确定"; the input values
// taken back from the description dialogs; the refusals (a logic point bound to two pins of a
// drive, the digital manual station's pairs, the pulse time out of range, the block number); the
// logic points the device drives offer (what other blocks bind is left out, the block's own points
// and another drive's point at the same pin stay); the debug buttons of the blocks whose commands
// the controller passes over, disabled with the reason; and the drives' lists, which open as wide
// as their longest item.
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_anms_ex.h"
#include "diagram/blocks/control/control_rules.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/blocks/control/drive_dlgs.h"
#include "diagram/ui/blocks/control/station_dlgs.h"
#include "diagram/ui/blocks/logic/pin_description_dlgs.h"
#include "diagram/ui/tests/modal_script.h"
#include "dialog_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>
#include <QStyle>

#include <algorithm>

namespace dcs::diagram::test {
namespace {

// Finds the push button by its object name, "button" followed by the id, so 1414 looks up
// "button1414". A missing button is recorded as a failure without ending the test, and null is
// returned.
QPushButton* Button(QWidget* w, int id)
{
    auto* b = w->findChild<QPushButton*>(QString("button%1").arg(id));
    EXPECT_TRUE(b) << "button" << id;
    return b;
}

// Puts five logic points and two numeric points into the database before each test. The tests pick
// an entry by tag and description and then expect its number in the block, so XV_OPN must stay 81,
// P_RUN 83 and TIC_SP 72. Point 85 is the only one that is not on station 1.
struct ControlDialogs : DialogFixture {
    ControlDialogs()
    {
        AddPoint<CDataDM>(points.listDataDM, 81, 1, "XV_OPN", "阀开");
        AddPoint<CDataDM>(points.listDataDM, 82, 1, "XV_CLS", "阀关");
        AddPoint<CDataDM>(points.listDataDM, 83, 1, "P_RUN", "泵运行");
        AddPoint<CDataDM>(points.listDataDM, 84, 1, "P_TRIP", "泵跳闸");
        AddPoint<CDataDM>(points.listDataDM, 85, 2, "OTHER", "二站");
        AddPoint<CDataAM>(points.listDataAM, 71, 1, "LIC_SP", "水位设定");
        AddPoint<CDataAM>(points.listDataAM, 72, 1, "TIC_SP", "温度设定");
    }
};

// Values travel through two dialogs here: the nested description dialog hands its inputs to the
// station's dialog when accepted, and the block is compared only after that outer dialog has
// passed OK and Apply.
TEST_F(ControlDialogs, AnalogStationWritesBackItsParametersAndTheValuesOfItsDescriptionDialog)
{
    auto& b = Place<CControlAnms>(1, 3);
    b.m_inputLines[1] = 9; // FF has a line
    auto dlg = Open(b);
    Type(dlg.get(), 1015, "2.5");
    Type(dlg.get(), 1401, "80");
    Type(dlg.get(), 1208, "0.25");
    Choose(dlg.get(), 1407, 1);
    Choose(dlg.get(), 1271, 1);
    Choose(dlg.get(), 1409, 0);
    // The script has to be armed before the click on 1414, because the click runs the nested modal
    // dialog and comes back only once that dialog has closed.
    dovotest::ModalScript script;
    script.then([](QWidget* w) {
        auto* io = qobject_cast<CAnmsIoDlg*>(w);
        ASSERT_TRUE(io);
        EXPECT_FALSE(Edit(io, 1403)->isEnabled()) << "FF has a line";
        EXPECT_EQ(Combo(io, 1404)->currentText(), "1") << "TS starts at 1";
        Type(io, 1400, "12.5");
        Choose(io, 1406, 1); // BI
        io->accept();
    });
    QTest::mouseClick(Button(dlg.get(), 1414), Qt::LeftButton);
    EXPECT_TRUE(script.done());
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(b);
    EXPECT_EQ(b.m_params.outputGain, 2.5);
    EXPECT_EQ(b.m_params.outputHigh, 80.0);
    EXPECT_EQ(b.m_params.lowWidth, 0.25);
    EXPECT_EQ(b.m_params.outputReverse, 1);
    EXPECT_EQ(b.m_params.workMode, 1);
    EXPECT_EQ(b.m_params.electricMode, 0);
    // 12.5 comes from edit 1400 of the nested dialog; the other three inputs were not typed and
    // keep 0, the wired FF among them.
    EXPECT_EQ(b.m_aiValues, (std::vector<double>{12.5, 0, 0, 0}));
    // One of the two ones is TS, which starts at 1 and was left alone; the other is BI, chosen in
    // the nested dialog.
    EXPECT_EQ(b.m_diValues, (std::vector<int>{1, 1, 0, 0}));
}

// The outer dialog is still confirmed and applied after the nested one is rejected, so a 7 or an
// AR choice that leaked out of the cancelled dialog would show up in the block. The expected
// vectors are the block's starting values, including the leading 1 of the logic inputs.
TEST_F(ControlDialogs, CancelledDescriptionDialogKeepsTheValues)
{
    auto& b = Place<CControlAnmsEx>(1, 3);
    auto dlg = Open(b);
    dovotest::ModalScript script;
    script.then([](QWidget* w) {
        Type(w, 1335, "7"); // SPT
        Choose(w, 1408, 1); // AR
        qobject_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(Button(dlg.get(), 1414), Qt::LeftButton);
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(b);
    EXPECT_EQ(b.m_aiValues, (std::vector<double>(5, 0.0)));
    EXPECT_EQ(b.m_diValues, (std::vector<int>{1, 0, 0, 0, 0}));
}

// A click in the point list binds the entry to the pin whose radio button is selected at that
// moment, so each radio click must come before the list click meant for it. In the stored arrays
// Ovr1 is index 0, Out1 index 10 and OpFL index 18.
TEST_F(ControlDialogs, DeviceDriveBindsPinsAndRefusesOnePointOnTwoPins)
{
    auto& b = Place<CControlDevice>(1, 3);
    auto dlg = Open(b);
    Choose(dlg.get(), 1337, 11);
    Choose(dlg.get(), 1356, 2);
    Type(dlg.get(), 1071, "5");
    Type(dlg.get(), 1074, "30");
    QListWidget* list = List(dlg.get(), 1277);
    // No radio button is clicked first: Ovr1 is the pin selected when the dialog opens.
    ClickEntry(list, Entry("XV_OPN", "阀开")); // Ovr1
    QTest::mouseClick(Radio(dlg.get(), 1352), Qt::LeftButton); // Out1
    ClickEntry(list, Entry("XV_OPN", "阀开"));
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), kMsgSameDmPoint);
    // Out1 is still the selected pin after the refusal, so this click replaces its 81 with 83 and
    // removes the clash with Ovr1.
    ClickEntry(list, Entry("P_RUN", "泵运行"));
    QTest::mouseClick(Radio(dlg.get(), 1360), Qt::LeftButton); // OpFL
    ClickEntry(list, Entry("XV_CLS", "阀关"), true); // a double click leaves the pin unbound
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(b);
    EXPECT_EQ(b.m_params.OutM, 11);
    EXPECT_EQ(b.m_params.MP, 2);
    EXPECT_EQ(b.m_params.SetT, 5);
    EXPECT_EQ(b.m_params.Tover, 30);
    EXPECT_EQ(b.m_points.numbers[0], 81);
    EXPECT_EQ(b.m_points.tags[0], "XV_OPN");
    EXPECT_EQ(b.m_points.numbers[10], 83);
    // An unbound pin is stored as number 0 with an empty tag.
    EXPECT_EQ(b.m_points.numbers[18], 0);
    EXPECT_EQ(b.m_points.tags[18], "");
}

// Each point from 86 to 99 stands for one way of being bound, and 99 stays free as the control.
// The two expected lists below therefore show which bindings hide a point from a drive and which
// do not.
TEST_F(ControlDialogs, DeviceDrivesOfferWhatNoOtherBlockBinds)
{
    // Logic points 86 to 99 of station 1, one bound by each kind of binder.
    for (int n = 86; n <= 99; ++n) {
        const std::string tag = "DM" + std::to_string(n);
        AddPoint<CDataDM>(points.listDataDM, n, 1, tag.c_str(), "逻辑");
    }
    Place<CIoDm>(2, 1).m_point = {86, "DM86"};
    auto& pid = Place<CControlPid>(2, 2);
    pid.m_pvPoint = 87; // a numeric position: DM87 stays offered
    pid.m_doPoint = 88;
    // The first two positions of this station take numeric points and the last two logic points.
    // The 89 is therefore no claim on logic point 89, while 90 and 91 are taken; 0 means nothing
    // is bound.
    Place<CControlAnms>(2, 3).m_points.numbers = {89, 0, 90, 91}; // 89 at a numeric position
    Place<CControlDgms>(2, 4).m_points.numbers = {0, 0, 0, 92};
    Place<CControlDSetpoint>(2, 5).m_point = {93, "DM93"};
    Place<CControlDeviceEx>(2, 6).m_points.numbers[30] = 94;
    auto& other = Place<CControlDevice>(2, 7);
    other.m_points.numbers[0] = 95; // the edited drive binds 95 at the same pin: offered to it
    // The edited drive does not bind 96 at pin 5, so the exception for the same pin does not apply
    // and 96 is withheld from it.
    other.m_points.numbers[5] = 96;
    auto& device = Place<CControlDevice>(1, 3);
    device.m_points.numbers[0] = 95;
    device.m_points.numbers[18] = 97; // its own point
    auto& electrical = Place<CControlEdevice>(1, 4);
    electrical.m_points.numbers[20] = 98;

    // Opens the block's dialog and returns the sorted tags its logic list offers. The "DM" prefix
    // drops the fixture's own points such as XV_OPN, the cut at the first space drops the
    // description, and sorting makes the comparison independent of list order. The dialog is
    // discarded without OK, so the block stays as it was for the next call.
    auto offered = [&](CQvRect& block) {
        auto dlg = Open(block);
        QStringList tags;
        for (const QString& e : Entries(List(dlg.get(), 1277)))
            if (e.startsWith("DM"))
                tags << e.section(' ', 0, 0);
        tags.sort();
        return tags;
    };
    // 87 and 89 are bound only at numeric positions, 95 sits at pin 0 of both device drives, 97 is
    // the drive's own and 99 is free. The remaining nine are each held by another block.
    EXPECT_EQ(offered(device), (QStringList{"DM87", "DM89", "DM95", "DM97", "DM99"}))
        << "the electrical drive's 98 taken";
    // 95, 96 and 97 are gone here because device drives hold them, while 98 is now the block's own
    // point and comes back.
    EXPECT_EQ(offered(electrical), (QStringList{"DM87", "DM89", "DM98", "DM99"})) << "both drives' points taken";
}

TEST_F(ControlDialogs, ElectricalDriveAndExtendedDriveWriteBackTheirParameters)
{
    auto& e = Place<CControlEdevice>(1, 3);
    auto dlg = Open(e);
    Type(dlg.get(), 1368, "1.75");
    Choose(dlg.get(), 1364, 2);
    Choose(dlg.get(), 1367, 0);
    // ACLS is the pin selected at opening and is stored at index 0; LOCK, selected next, is stored
    // at index 20.
    ClickEntry(List(dlg.get(), 1277), Entry("P_TRIP", "泵跳闸"));
    QTest::mouseClick(Radio(dlg.get(), 1362), Qt::LeftButton); // LOCK
    ClickEntry(List(dlg.get(), 1277), Entry("P_TRIP", "泵跳闸"));
    EXPECT_FALSE(PressOk(*dlg)) << "one point on ACLS and LOCK";
    EXPECT_EQ(LastMessage(), kMsgSameDmPoint);
    // LOCK is still selected, so only its binding changes, from 84 to 83, and ACLS keeps 84.
    ClickEntry(List(dlg.get(), 1277), Entry("P_RUN", "泵运行"));
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(e);
    EXPECT_EQ(e.m_Tover2, 1.75);
    EXPECT_EQ(e.m_ResetM, 2);
    EXPECT_EQ(e.m_FLL, 0);
    EXPECT_EQ(e.m_points.numbers[0], 84);
    EXPECT_EQ(e.m_points.numbers[20], 83);

    // The extended drive's lists and edits show and take its parameters, and its input
    // descriptions come back.
    auto& x = Place<CControlDeviceEx>(1, 5);
    // Set before the dialog is opened so that the list can be checked for showing the block's
    // value, here item 3, and not just for writing one back.
    x.m_params.STP = 3;
    auto xd = Open(x);
    EXPECT_EQ(Combo(xd.get(), 1339)->currentIndex(), 3);
    Choose(xd.get(), 1341, 2);
    Type(xd.get(), 1072, "4");
    dovotest::ModalScript script;
    script.then([](QWidget* w) {
        ASSERT_TRUE(qobject_cast<CDeviceExInputDescDlg*>(w));
        Choose(w, 1463, 1); // Rest, the eighth input
        qobject_cast<QDialog*>(w)->accept();
    });
    QTest::mouseClick(Button(xd.get(), 1322), Qt::LeftButton);
    ASSERT_TRUE(PressOk(*xd));
    xd->Apply(x);
    EXPECT_EQ(x.m_params.Tout, 2);
    EXPECT_EQ(x.m_params.ResT, 4);
    EXPECT_EQ(x.m_diValues[7], 1);
}

// The two input values are never typed in this test: opening the dialog and pressing OK is enough
// to turn them into whole numbers.
TEST_F(ControlDialogs, StepSequencerTakesWholeNumbersAndItsTimes)
{
    auto& b = Place<CControlStep>(1, 3);
    // Fractions of both signs tell truncation toward zero from other conversions: 2.7 and -2.7
    // become 2 and -2, where rounding would give 3 and -3 and rounding down would give 2 and -3.
    b.m_aiValues = {2.7, -2.7};
    auto dlg = Open(b);
    Type(dlg.get(), 1204, "5");
    Type(dlg.get(), 1218, "60");
    Type(dlg.get(), 1210, "90");
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(b);
    EXPECT_EQ(b.m_aiValues, (std::vector<double>{2.0, -2.0}));
    EXPECT_EQ(b.m_maxSteps, 5);
    EXPECT_EQ(b.m_setTimes[7], 60);
    EXPECT_EQ(b.m_limitTimes[7], 90);

    // The step count of 5 was accepted above and 9 is refused, so the largest accepted count lies
    // somewhere from 5 to 8.
    auto again = Open(b);
    Type(again.get(), 1204, "9");
    EXPECT_FALSE(PressOk(*again));
    EXPECT_EQ(LastMessage(), kMsgStepCount);
}

// Only bound pins are compared with each other. The accepted result still has 0 at two positions,
// and those equal zeros are not treated as one point used twice.
TEST_F(ControlDialogs, DigitalManualStationRefusesTheFirstEqualPair)
{
    auto& b = Place<CControlDgms>(1, 3);
    auto dlg = Open(b);
    Choose(dlg.get(), 1165, 1);
    Type(dlg.get(), 1166, "1");
    Choose(dlg.get(), 1251, 0);
    QListWidget* list = List(dlg.get(), 1277);
    const QString same = Entry("P_RUN", "泵运行");
    QTest::mouseClick(Radio(dlg.get(), 1294), Qt::LeftButton); // SI
    ClickEntry(list, same);
    QTest::mouseClick(Radio(dlg.get(), 1300), Qt::LeftButton); // SO
    ClickEntry(list, same);
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "切换输入值和状态指示输出连接到相同的逻辑量点上，请重新选择！");
    // SO is still selected, so it moves to point 82 while SI keeps 83. They end up at indexes 3
    // and 1 of the stored numbers.
    ClickEntry(list, Entry("XV_CLS", "阀关"));
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(b);
    EXPECT_EQ(b.m_mode, 1);
    EXPECT_EQ(b.m_manualOutput, 1);
    EXPECT_EQ(b.m_diValues[0], 0);
    EXPECT_EQ(b.m_points.numbers, (std::array<std::int32_t, 4>{0, 83, 0, 82}));
    EXPECT_EQ(b.m_points.tags[3], "XV_CLS");
}

TEST_F(ControlDialogs, SetpointGeneratorsWriteBackOutputPointAndWorkingMode)
{
    auto& a = Place<CControlSetpoint>(1, 3);
    auto dlg = Open(a);
    Type(dlg.get(), 1070, "42.5");
    // Numeric points are offered in list 1275, whereas the drives and the digital station pick
    // logic points from list 1277.
    ClickEntry(List(dlg.get(), 1275), Entry("TIC_SP", "温度设定"));
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(a);
    EXPECT_EQ(a.m_initialOutput, 42.5);
    EXPECT_EQ(a.m_point.number, 72);
    EXPECT_EQ(a.m_point.tag, "TIC_SP");

    auto& d = Place<CControlDSetpoint>(1, 4);
    // The working mode holds two things in one number: items 1 and 2 are stored as they are, and
    // item 0 is stored as the negated pulse time, so 1500 becomes -1500. The upper limit of 100000
    // is itself accepted. The rows share one block and depend on their order: both refused rows
    // expect the -100000 left by the row before them.
    struct Case {
        int item;
        const char* pulse;
        bool accepted;
        std::int32_t stored;
    } cases[] = {{0, "1500", true, -1500}, {0, "100000", true, -100000}, {0, "100001", false, -100000},
                 {0, "-1", false, -100000},  {1, "", true, 1},             {2, "", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulse);
        auto dd = Open(d);
        Choose(dd.get(), 1271, c.item);
        // The pulse time can be edited only for item 0, which is why the other rows carry an empty
        // text and type nothing.
        EXPECT_EQ(Edit(dd.get(), 1465)->isEnabled(), c.item == 0);
        if (c.item == 0)
            Type(dd.get(), 1465, c.pulse);
        EXPECT_EQ(PressOk(*dd), c.accepted);
        if (!c.accepted)
            EXPECT_EQ(LastMessage(), kMsgPulseTimeRange);
        else
            dd->Apply(d);
        EXPECT_EQ(d.m_workingMode, c.stored);
    }
    // The way back from the stored number: a negative mode selects the pulse item and shows the
    // time without its sign.
    d.m_workingMode = -1500;
    auto shown = Open(d);
    EXPECT_EQ(Combo(shown.get(), 1271)->currentText(), QString::fromUtf8("脉冲"));
    EXPECT_EQ(Edit(shown.get(), 1465)->text(), "1500");
}

// The number check does not depend on the block's class: an analog station already holding number
// 2 on page 1 keeps a digital station from taking it. The edit then returns to 3, the number the
// block still has.
TEST_F(ControlDialogs, BlockNumberRefusedInAControlDialog)
{
    Place<CControlAnms>(1, 2);
    auto& b = Place<CControlDgms>(1, 3);
    auto dlg = Open(b);
    Type(dlg.get(), 1198, "2");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "在第1页内已经存在2号块,请重新输入块号！");
    EXPECT_EQ(Edit(dlg.get(), 1198)->text(), "3");
}

// Each group of ids is checked on dialogs that must disable the buttons and also on one that must
// leave them enabled, so a change that disabled them everywhere would fail too.
TEST_F(ControlDialogs, ButtonsOfCommandsTheControllerPassesOverAreDisabledWithTheReason)
{
    auto& ex = Place<CControlAnmsEx>(1, 3);
    CAnmsDebugDlg optimised(ex.m_typeCode, DebugKind::AnmsEx, ex.rectCount, Context());
    CAnmsDebugDlg station(56, DebugKind::Anms, 1, Context());
    for (int id : {1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420}) {
        EXPECT_FALSE(Button(&optimised, id)->isEnabled()) << id;
        EXPECT_EQ(Button(&optimised, id)->toolTip(), QString::fromUtf8(kMsgCommandsNotTaken));
        EXPECT_TRUE(Button(&station, id)->isEnabled()) << id;
    }
    auto& e = Place<CControlEdevice>(1, 4);
    auto ed = Open(e);
    auto& x = Place<CControlDeviceEx>(1, 5);
    auto xd = Open(x);
    auto& d = Place<CControlDevice>(1, 6);
    auto dd = Open(d);
    for (int id : {1396, 1326, 1397, 1327, 1328}) {
        EXPECT_FALSE(Button(ed.get(), id)->isEnabled()) << id;
        EXPECT_FALSE(Button(xd.get(), id)->isEnabled()) << id;
        EXPECT_TRUE(Button(dd.get(), id)->isEnabled()) << id;
    }
    // Searched for directly because Button() would record a failure for a button that is meant to
    // be absent.
    EXPECT_FALSE(ed->findChild<QPushButton*>("button1398")) << "the electrical drive has no stop";
}

// The drives' lists of long items ("0-输出指令为定长单脉冲。当..." and the like) open as wide as their
// longest item, so that no item is cut, also with a large desktop font and a style whose lists do
// not widen themselves.
TEST_F(ControlDialogs, DriveListsOpenAsWideAsTheirLongestItem)
{
    // Font and style belong to the whole application, so both are saved here and put back by the
    // scope guard, which also runs when an ASSERT leaves the test early. Otherwise later tests in
    // the same process would run with the large font.
    const QFont desktop = QApplication::font();
    const QString style = QApplication::style()->name();
    QFont large = desktop;
    large.setPixelSize(20);
    QApplication::setFont(large);
    QApplication::setStyle("Windows");
    const auto restore = qScopeGuard([&] {
        QApplication::setStyle(style);
        QApplication::setFont(desktop);
    });
    // Within this test the name hides the List() helper that the other tests use to reach the
    // point list.
    struct List {
        const char* className;
        int id;
    };
    const List lists[] = {{"CControlDevice", 1337}, {"CControlDevice", 1338}, {"CControlDevice", 1339},
                          {"CControlDevice", 1356}, {"CControlDevice", 1340}, {"CControlDevice", 1341},
                          {"CControlDeviceEx", 1337}, {"CControlEdevice", 1364}, {"CControlEdevice", 1365},
                          {"CControlEdevice", 1366}};
    for (const List& l : lists) {
        SCOPED_TRACE(std::string(l.className) + " " + std::to_string(l.id));
        CQvRect& b = PlaceClass(l.className, 3, 1);
        auto dlg = Open(b);
        ASSERT_TRUE(dlg);
        QComboBox* combo = Combo(dlg.get(), l.id);
        ASSERT_TRUE(combo);
        // Measured with the popup view's own font metrics, so the needed width follows the font
        // the items are drawn with.
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i)));
        // The popup has to be open before its width is read. The viewport is compared, not the
        // view, because it leaves out the frame and any scroll bar and so is the room the item
        // text really has.
        combo->showPopup();
        EXPECT_GE(combo->view()->viewport()->width(), widest);
        combo->hidePopup();
        // The dialog was opened on this block, so it is destroyed before the block is removed.
        // Removing the block also frees number 1 on page 3 for the next row.
        dlg.reset();
        Remove(b);
    }
}

} // namespace
} // namespace dcs::diagram::test
