// The main view's mode buttons, alarm buttons and point window: the state machine of the modes
// with the faces and captions of its buttons (headless), and through the real view the lock that
// stops a picture switch, the acknowledgement without the alarm program, and the point window of a
// data object in point-window mode (its texts, and Cancel ending the click).
#include "station/turvel/view_clicks.h"
#include "station/turvel/view_modes.h"
#include "station/turvel/view_popup_actions.h"
#include "station/turvel/tests/actions_view.h"

#include "graphics/model/type_codes.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ui/testing/owned_window.h"
#include "station/objects/data.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/turvel/pelmon_view.h"
#include "station/ui/point_info_dlg.h"
#include "station/ui/popup_action_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace dcs::station {
namespace {

namespace code = graphics::type_code;
namespace action = graphics::action;

// The x range is fixed and the height is 20, so callers that step y by 30 get buttons that do not
// overlap and a click lands on one of them.
std::shared_ptr<CQVButton> Button(int kind, int y, const std::string& caption = "button")
{
    return test::MakeButton(kind, {10, y, 90, y + 20}, caption);
}

// One button of each mode kind, in the order operate, point window, lock, point-window switch.
struct ModePicture {
    // Holds the same shared buttons as the members below, so a change the modes make through this
    // list is seen through the members.
    graphics::DrawObjectList objects;
    std::shared_ptr<CQVButton> operate = Button(button_action::OperateMode, 10);
    std::shared_ptr<CQVButton> pointMode = Button(button_action::PointWindowMode, 40);
    std::shared_ptr<CQVButton> lock = Button(button_action::OperationEnable, 70);
    // Starts without a caption, so that a test can see the caption being given on entering
    // point-window mode and taken away on leaving it.
    std::shared_ptr<CQVButton> toggle = Button(button_action::PointWindowSwitch, 100, "");
    ModePicture() { objects = {operate, pointMode, lock, toggle}; }
    // Throws for a kind the picture lacks, so a wrong entry in a table of presses ends the test
    // with an error instead of pressing nothing.
    CQVButton& ByKind(int kind)
    {
        for (const auto& b : {operate, pointMode, lock, toggle})
            if (b->actionKind == kind)
                return *b;
        throw std::logic_error("no such button");
    }
};

// Every row starts from a fresh picture and fresh modes, presses its buttons in order and checks
// the end state. The row without presses pins the starting state: operating, unlocked, both faces
// grey.
TEST(ViewModes, ButtonPressesChangeTheModesAndTheFacesTheirButtonsShow)
{
    constexpr int O = button_action::OperateMode, P = button_action::PointWindowMode,
                  L = button_action::OperationEnable, T = button_action::PointWindowSwitch;
    // Take P, T, O: P enters point-window mode and captions the switch, T turns the window on and
    // the switch green, and O clears both states, the caption and the face. In P, T, T the switch
    // ends red, not grey, and T alone does nothing. While locked, other presses are ignored: L, P
    // leaves the flags at 1, 0, 0. L, L unlocks, yet the lock's face stays red.
    struct Case {
        std::vector<int> presses;
        OperationFlags flags;      // operateMode, pointWindowMode, operationEnable
        ViewModeState state;       // pointModeActive, pointWindowOn
        Color toggleFace, lockFace;
        std::string toggleCaption;
        bool operating, switching; // kinds 1..6 act; kind 0 acts
    } cases[] = {
        {{}, {1, 0, 1}, {0, 0}, kFaceGrey, kFaceGrey, "", true, true},
        {{P}, {0, 1, 1}, {1, 0}, kFaceGrey, kFaceGrey, "点窗口", false, true},
        {{P, T}, {0, 1, 1}, {1, 1}, kFaceGreen, kFaceGrey, "点窗口", false, true},
        {{P, T, T}, {0, 1, 1}, {1, 0}, kFaceRed, kFaceGrey, "点窗口", false, true},
        {{P, T, O}, {1, 0, 1}, {0, 0}, kFaceGrey, kFaceGrey, "", true, true},
        {{T}, {1, 0, 1}, {0, 0}, kFaceGrey, kFaceGrey, "", true, true},
        {{L}, {1, 0, 0}, {0, 0}, kFaceGrey, kFaceRed, "", false, false},
        {{L, L}, {1, 0, 1}, {0, 0}, kFaceGrey, kFaceRed, "", true, true},
        {{L, P}, {1, 0, 0}, {0, 0}, kFaceGrey, kFaceRed, "", false, false},
        {{P, L, T}, {0, 1, 0}, {1, 0}, kFaceGrey, kFaceRed, "点窗口", false, false},
        {{P, T, L, O}, {0, 1, 0}, {1, 1}, kFaceGreen, kFaceRed, "点窗口", false, false},
    };
    for (const Case& c : cases) {
        ModePicture picture;
        // Set by hand because the rows expect grey wherever no press has coloured a face.
        picture.toggle->faceColour = picture.lock->faceColour = kFaceGrey;
        OperationFlags flags;
        ViewModeState state;
        // The modes write through to the flags and state declared above, which is why the checks
        // below can read them directly. Both must outlive this object.
        ViewModes modes(flags, state);
        // Collects the kinds pressed so far, so a failed check names its row by its presses.
        std::string trace;
        for (int kind : c.presses) {
            trace += std::to_string(kind) + " ";
            modes.PressModeButton(picture.ByKind(kind), picture.objects);
        }
        EXPECT_EQ(flags.operateMode, c.flags.operateMode) << trace;
        EXPECT_EQ(flags.pointWindowMode, c.flags.pointWindowMode) << trace;
        EXPECT_EQ(flags.operationEnable, c.flags.operationEnable) << trace;
        EXPECT_EQ(state.pointModeActive, c.state.pointModeActive) << trace;
        EXPECT_EQ(state.pointWindowOn, c.state.pointWindowOn) << trace;
        EXPECT_EQ(picture.toggle->faceColour, c.toggleFace) << trace;
        EXPECT_EQ(picture.lock->faceColour, c.lockFace) << trace;
        EXPECT_EQ(picture.toggle->text, c.toggleCaption) << trace;
        EXPECT_EQ(modes.OperatingActions(), c.operating) << trace;
        EXPECT_EQ(modes.PictureSwitches(), c.switching) << trace;
    }
}

struct ModesView : ::testing::Test {
    // Declared before the view, whose initialiser uses the session's folder. Destruction runs in
    // reverse, so the view goes while the session still exists.
    ipctest::ScratchSession session;
    test::ActionsView v{session.dir()};

    std::shared_ptr<CQVButton> Add(std::shared_ptr<CQVButton> b) { return v.Add(std::move(b)); }
    void Click(const graphics::CDraw& o) { v.Click(o); }
};

TEST_F(ModesView, TheLockPressedTwiceUnlocksAndAPictureSwitchDoesNothingWhileLocked)
{
    const std::filesystem::path target = v.station.station.configuration.pictureFolder / "b.grap";
    // The target has no objects, so the size of the object list tells the pictures apart: two
    // buttons before the switch, none after it.
    test::WritePicture(target, {});
    auto lock = Add(Button(button_action::OperationEnable, 10));
    auto next = Add(Button(action::Picture, 40));
    next->pictureName = "b.grap";
    // A reference to the live flags, so the checks after each click see the current values.
    const OperationFlags& flags = v.station.display.operation;

    Click(*lock);
    EXPECT_EQ(flags.operationEnable, 0);
    EXPECT_EQ(lock->faceColour, kFaceRed);
    Click(*next);
    EXPECT_EQ(v.document.GetObjectList().size(), 2u) << "locked: the switch button does nothing";
    EXPECT_EQ(next->raised, 1) << "but its face comes up again";

    Click(*lock);
    EXPECT_EQ(flags.operationEnable, 1);
    Click(*next);
    // The document has dropped its buttons here; the lock and the switch live on through the
    // test's own pointers.
    EXPECT_TRUE(v.document.GetObjectList().empty());
    EXPECT_EQ(v.view->CurrentPicturePath(), target);
}

// No alarm program is started here, so the flags checked below must be set by the view itself.
TEST_F(ModesView, AcknowledgeSetsEveryFlagWithoutTheAlarmProgramAndIsIgnoredInPointWindowMode)
{
    PointDatabase& db = v.station.station.state.database;
    auto ai = std::make_shared<CDataAI>();
    auto dm = std::make_shared<CDataDM>();
    auto ao = std::make_shared<CDataAO>();
    db.listDataAI.AddTail(ai);
    db.listDataDM.AddTail(dm);
    db.listDataAO.AddTail(ao);
    StationPoints& points = v.station.station.state.points;
    // The three points must be in the database before this call, since the checks index the loaded
    // points at 0.
    points.Load(db);
    auto acknowledge = Add(Button(action::Acknowledge, 10));
    auto pointMode = Add(Button(button_action::PointWindowMode, 40));
    auto operate = Add(Button(button_action::OperateMode, 70));

    // The same acknowledge button is clicked in both modes. That the second click works shows that
    // the first was refused because of the mode and not because it missed the button.
    Click(*pointMode);
    Click(*acknowledge);
    EXPECT_EQ(points.Of(PointKind::AI)[0].live.alarmAcknowledged, 0) << "point-window mode ignores alarm buttons";

    Click(*operate);
    Click(*acknowledge);
    EXPECT_EQ(points.Of(PointKind::AI)[0].live.alarmAcknowledged, 1);
    EXPECT_EQ(points.Of(PointKind::DM)[0].live.alarmAcknowledged, 1);
    EXPECT_EQ(points.Of(PointKind::AO)[0].live.alarmAcknowledged, 0) << "an output has no alarm flag";
}

// Puts windows of both pictures side by side under the same index 5, to show that the view's list
// and the second picture's own windows are kept apart when one of them closes.
TEST_F(ModesView, SecondPictureButtonsOpenWindowsOfTheirOwnAndActWhileLocked)
{
    const std::filesystem::path folder = v.station.station.configuration.pictureFolder;
    test::WritePicture(folder / "w.wnd", {});
    test::WritePicture(folder / "b.grap", {});
    v.station.station.configuration.twoPictureMode = true;
    auto opener = Add(Button(action::Window, 10));
    opener->windowName = "w.wnd";
    opener->index = 5;
    auto lock = Add(Button(button_action::OperationEnable, 40));
    auto second = test::MakeButton(action::Window, {200, 10, 280, 30});
    second->windowName = "w.wnd";
    second->index = 5; // the second picture keeps its stored indexes: the same as the opener's
    auto secondSwitch = test::MakeButton(action::Picture, {200, 40, 280, 60});
    secondSwitch->pictureName = "b.grap";
    // The second picture's objects lie at x 200 to 280, clear of the first picture's at 10 to 90,
    // so the position of a click decides which picture's button is hit.
    v.document.GetSecondObjectList() = {second, secondSwitch};
    v.view->show();

    Click(*opener);
    ASSERT_EQ(v.view->PopupCount(), 1);
    // The lock stays on for the second picture's click; in the first picture a locked switch
    // button would do nothing.
    Click(*lock);
    Click(*second);
    EXPECT_EQ(second->windowOpen, 1) << "the second picture's buttons act whatever the modes";
    EXPECT_EQ(v.view->PopupCount(), 1) << "its window is not in the view's list";
    ui::PopupPictureWindow* window = nullptr;
    // The view's list does not hold the second picture's window, so it is looked for among the
    // application's top-level windows, leaving out the one window the view does list.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<ui::CPopupActionDlg*>(w); p && w != v.view->OpenPopups()[0].window)
            window = p;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_TRUE(dcs::ui::testing::ownedWindowShown(*window, *v.view)) << "a window of the view's window";
    window->close();
    // The wait runs the event loop until the button hears of the closing and drops its open mark,
    // so the checks after it see the settled state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->windowOpen == 0; }, 5000));
    EXPECT_EQ(v.view->PopupCount(), 1) << "the view's window of the same index stays";
    EXPECT_EQ(opener->windowOpen, 1);

    // The point window turned on before the second picture's switch is off after it.
    Click(*lock);
    // Unlocking comes first because a locked view ignores the mode button, and the mode button
    // comes before the switch because the switch does nothing outside point-window mode.
    auto pointMode = Add(Button(button_action::PointWindowMode, 70));
    auto toggle = Add(Button(button_action::PointWindowSwitch, 100, ""));
    Click(*pointMode);
    Click(*toggle);
    ASSERT_EQ(v.actions->Clicks(*v.view).ModeState().pointWindowOn, 1);
    Click(*secondSwitch);
    EXPECT_EQ(v.actions->Clicks(*v.view).ModeState().pointWindowOn, 0) << "a picture switch turns it off";
    EXPECT_TRUE(v.document.GetObjectList().empty()) << "the first picture is replaced";
    // This test opened no picture through the view before, so the path was empty and remains so. A
    // picture button of the first picture does set the path, as the lock test shows.
    EXPECT_TRUE(v.view->CurrentPicturePath().empty()) << "the current path stays";
    EXPECT_EQ(v.view->PopupCount(), 0);
}

// Follows one click through three outcomes: no dialog in operating mode, the point's details in
// point-window mode, and the end of the click on Cancel although another object lies below.
TEST_F(ModesView, ThePointWindowOfAnOutputShowsItsKindAndCancelEndsTheClick)
{
    auto ao = std::make_shared<CDataAO>();
    // Kind, station and number together lead from the data object to this point: the object made
    // below carries kind 3, station 1 and number 2. The name shown is this tag and not the
    // object's own "OBJ".
    ao->m_station = 1;
    ao->m_pointNumber = 2;
    ao->m_tag = "AO-0002";
    ao->m_description = "给水阀开度";
    ao->m_cardNumber = 4;
    v.station.station.state.database.listDataAO.AddTail(ao);
    // Adds a data object to the first picture at x 150 to 250, beside the buttons. Two calls with
    // the same y stack two objects on one spot.
    auto Data = [&](int kind, int number, int y) {
        auto d = std::make_shared<CData>();
        d->typeCode = code::CData;
        d->pointKind = kind;
        d->station = 1;
        d->pointNumber = number;
        d->pointName = "OBJ";
        d->shapeRect = d->position = {150, y, 250, y + 30};
        v.document.GetObjectList().push_back(d);
        return d;
    };
    auto output = Data(3, 2, 10);
    Data(0, 9, 10); // under the same point: not looked at after a Cancel
    auto pointMode = Add(Button(button_action::PointWindowMode, 10));
    auto toggle = Add(Button(button_action::PointWindowSwitch, 40, ""));

    {
        // An answer is queued that no dialog should take, so one left over proves that none
        // opened. The block ends this script before the next one is set up.
        ui::test::ModalScript none;
        none.Ok();
        Click(*output);
        EXPECT_EQ(none.Left(), 1u) << "operating mode: no point window";
    }

    Click(*pointMode);
    Click(*toggle);
    ASSERT_EQ(toggle->faceColour, kFaceGreen);
    // Filled while the dialog is open and compared afterwards, because its controls can be read
    // only inside the script's step.
    std::map<int, std::string> shown;
    ui::test::ModalScript script;
    script.Then([&](QWidget& w) {
        // The cast to a reference throws if another kind of dialog has opened, so a wrong window
        // cannot pass for the point window.
        auto& dlg = dynamic_cast<ui::CPointInfoDlg&>(w);
        for (int id : {ui::kPointNameId, ui::kDescriptionId, ui::kDataTypeId, ui::kCardId, ui::kAlarmLevelId,
                       ui::kHighLimitId, ui::kHighHighLimitId, ui::kLowLimitId, ui::kLowLowLimitId, ui::kAlarmValueId})
            shown[id] = dlg.ControlText(id).toStdString();
        dlg.reject();
    });
    // Bait for a second dialog: had the click gone on to the object below, its window would have
    // used up this answer and Left() would be 0.
    script.Ok();
    Click(*output);
    EXPECT_EQ(script.Left(), 1u) << "Cancel: the object under it is not looked at";
    // The card is the 4 given above. The point was given no limits and no alarm level, and an
    // output shows these as "0", "--" and an alarm value of "-1".
    EXPECT_EQ(shown, (std::map<int, std::string>{{ui::kPointNameId, "AO-0002"}, {ui::kDescriptionId, "给水阀开度"},
                                                 {ui::kDataTypeId, "模出量"}, {ui::kCardId, "4"},
                                                 {ui::kAlarmLevelId, "--"}, {ui::kHighLimitId, "0"},
                                                 {ui::kHighHighLimitId, "0"}, {ui::kLowLimitId, "0"},
                                                 {ui::kLowLowLimitId, "0"}, {ui::kAlarmValueId, "-1"}}));
    // Cancel ended the click but not the mode: the point window is still on, so the browsed
    // picture below has something to turn off.
    EXPECT_EQ(v.actions->Clicks(*v.view).ModeState().pointWindowOn, 1);
    v.actions->OnPictureBrowsed(*v.view);
    EXPECT_EQ(v.actions->Clicks(*v.view).ModeState().pointWindowOn, 0) << "a browsed picture turns it off";
}

} // namespace
} // namespace dcs::station
