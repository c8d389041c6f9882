// The pop-up picture windows through their real widgets, on a window file written to a temporary
// picture folder, the station's points and the command road's fakes: loading, refresh timers,
// background sampling, the right-click walk, the nested window, clicks through the road in both
// windows, teardown and bad files, and the value displays coming back on line after their station was
// off.
#include "station/ui/popup_action_dlg.h"
#include "station/ui/popup_view_dlg.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/commands/tests/road_fakes.h"
#include "station/objects/cond_pop.h"
#include "station/objects/data.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/solid_rect.h"
#include "station/objects/switch.h"
#include "station/objects/text.h"
#include "station/objects/testing/off_line_displays.h"
#include "station/objects/testing/off_line_marks.h"
#include "station/objects/testing/station_fixture.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/point_info_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace dcs::station::ui {
namespace {

namespace code = graphics::type_code;
using commands::testing::CountingClock;
using commands::testing::RecordingLink;

// Drives the pop-up windows inside one process, with a recording link and a counting clock in
// place of the network and real time. A test builds drawing objects with the helpers below, stores
// them as a picture file and opens a window on it; the window works on its own objects loaded from
// the file, so tests look at them through Objects() and not through the ones they built. Mouse and
// timer handlers are mostly called directly. The event loop is run where a real timer tick or a
// posted notice is awaited.
constexpr Color kRed = Rgb(255, 0, 0);

template <class T>
std::shared_ptr<T> Make(int typeCode, int index, int kind = 0, int number = 1)
{
    // The defaults give an object of station 1 bound to point 1 of kind 0, an analog input. The
    // name is built from the index, so index 4 gives "OBJ4".
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->index = index;
    o->station = 1;
    o->pointKind = kind;
    o->pointNumber = number;
    o->pointName = "OBJ" + std::to_string(index);
    return o;
}

std::shared_ptr<CData> Data(int index, int kind, int number, int x, int y)
{
    auto d = Make<CData>(code::CData, index, kind, number);
    // The text origin is the top left corner of a box 60 wide and 20 high. At (20, 20) the box
    // reaches to (80, 40), which the hit tests below rely on.
    d->textOrigin = {x, y};
    d->shapeRect = d->position = {x, y, x + 60, y + 20};
    d->valueFormat = "%5.1f";
    d->textColour = Rgb(0, 0, 255);
    d->transparent = 1;
    return d;
}

std::shared_ptr<CSwitch> Switch(int index, int number, int x, int y)
{
    // Kind 4 is the digital input, so the number refers to a record in listDataDI.
    auto s = Make<CSwitch>(code::CSwitch, index, 4, number);
    s->textOrigin = {x, y};
    s->shapeRect = s->position = {x, y, x + 60, y + 20};
    s->text0 = "停";
    s->text1 = "运行";
    return s;
}

std::shared_ptr<CQVButton> Button(int index, int action, const CRect& r)
{
    auto b = Make<CQVButton>(code::CQVButton, index);
    b->actionKind = action;
    // The rectangle is both the drawn shape and the area that takes the clicks.
    b->shapeRect = b->position = r;
    b->text = "按钮" + std::to_string(index);
    return b;
}

struct PopupCase : ::testing::Test {
    station::test::PointFixture fixture;
    PointDatabase db;
    users::UserTable users;
    // A fixed start, 20000 days after the clock's epoch, keeps the times independent of when the
    // test runs.
    CountingClock clock{std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 20000)};
    RecordingLink link;
    std::ostringstream logText;
    StreamLog log{&logText};
    commands::CommandStation command{*fixture.tables, users, link, clock, log};
    StationDisplay display;
    PopupStation station;
    std::filesystem::path home;

    PopupCase()
    {
        char pattern[] = "/tmp/popup_window_XXXXXX";
        home = mkdtemp(pattern);
        std::filesystem::create_directories(home / "Project" / "Graph");
        auto ai = std::make_shared<CDataAI>();
        ai->m_station = 1;
        ai->m_pointNumber = 1;
        ai->m_tag = "AI-1";
        // Level 5 has no name, so the right-click test expects nothing after the slash for this
        // point.
        ai->m_alarmLevel = 5;
        db.listDataAI.AddTail(ai);
        auto di = std::make_shared<CDataDI>();
        // Its level stays at the record's own starting value, which the right-click test expects
        // to read as 次急.
        di->m_station = 1;
        di->m_pointNumber = 2;
        di->m_tag = "DI-2";
        db.listDataDI.AddTail(di);
        auto& tables = *fixture.tables;
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        auto& r = tables.statusRecords[3];
        r.online = 1;
        r.addressNumber = 3;
        r.networkAUp = r.networkBUp = 1;
        // The link shares the command station's clock, so the times noted for sent frames can be
        // compared exactly.
        link.clock = &clock;
        link.Accept("127.0.0.3", 6303);
        command.currentOperatorLevel = 3;
        command.currentOperatorName = "张工";
        command.programFolder = home;
        station = {&fixture.points, fixture.tables.get(), &db, &display, &command, &log, home};
    }
    ~PopupCase() override { std::filesystem::remove_all(home); }

    void WriteWindow(const std::string& name, const graphics::DrawObjectList& objects)
    {
        writeFileAtomic(home / "Project" / "Graph" / name, graphics::StorePicture({}, objects));
    }
    template <class W>
    std::unique_ptr<W> Open(const std::string& name, int index = 9)
    {
        // The fields are filled before Create, which reads the file; Objects() can be looked at as
        // soon as this returns.
        auto w = std::make_unique<W>(station);
        w->position = {100, 100, 360, 260};
        w->fileName = name;
        w->objectIndex = index;
        w->Create();
        return w;
    }
    // A button carrying the "MAO" command of station 3 with its "HAO" frame.
    std::shared_ptr<CQVButton> MaoButton(int index, const CRect& r)
    {
        auto b = Button(index, graphics::action::Command, r);
        b->command = commands::testing::MaoButton().command;
        return b;
    }
};

TEST_F(PopupCase, LoadsPaintsAndRefreshesOnItsTimers)
{
    auto under = Make<CSolidRect>(code::CSolidRect, 1);
    // Reaches from (0, 0) to (120, 60) and so lies under the display's text origin at (20, 20),
    // where the background colour is expected to come from.
    under->shapeRect = under->position = {0, 0, 120, 60};
    under->fillColour = kRed;
    under->borderColour = kRed;
    // List order is drawing order: the rectangle comes first, so the value is drawn on top of it.
    WriteWindow("泵.wnd", {under, Data(2, 0, 1, 20, 20)});
    fixture.SetValue(0, 1, 12.5);
    auto w = Open<CPopupActionDlg>("泵.wnd");
    EXPECT_EQ(w->windowTitle(), "泵");
    EXPECT_EQ(w->pos(), QPoint(100, 100));
    // The rectangle from (100, 100) to (360, 260) gives 360 - 100 = 260 by 260 - 100 = 160.
    EXPECT_EQ(w->size(), QSize(260, 160)) << "the position rectangle is the client area";
    EXPECT_EQ(w->TimerPeriod(2), 10) << "a first refresh right after opening";
    EXPECT_EQ(w->TimerPeriod(1), 500);
    ASSERT_EQ(w->Objects().size(), 2u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // qWaitFor runs the event loop, so the real 10 ms timer fires here. A period of 0 means that
    // the timer is no longer running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TimerPeriod(2) == 0; }, 5000)) << "timer 2 ends with its first tick";
    EXPECT_EQ(w->TimerPeriod(1), 500);
    auto& data = dynamic_cast<CData&>(*w->Objects()[1]);
    EXPECT_EQ(data.value, 12.5f);
    EXPECT_EQ(data.backColour, kRed) << "the colour under its text origin";
    fixture.SetValue(0, 1, 40);
    // The tick is called directly, which saves waiting for the 500 ms timer.
    w->OnTimer(1);
    EXPECT_EQ(data.value, 40.0f);

    auto nested = Open<CPopupViewDlg>("泵.wnd");
    // The nested window refreshes on timer 2 at 500 ms, where the action window uses that timer
    // once and refreshes on timer 1.
    EXPECT_EQ(nested->TimerPeriod(2), 500);
    nested->OnTimer(2);
    EXPECT_EQ(nested->TimerPeriod(2), 500) << "the nested window's timer goes on";
    EXPECT_EQ(dynamic_cast<CData&>(*nested->Objects()[1]).value, 40.0f);
}

// The pop-up windows read the colour under a value display or switch from their canvas: once the
// display has drawn, that is not its own box or text, so a shorter text back on line leaves none of
// the longer one behind; labels beside the value and the switch, which the long texts covered, are
// the window's picture again.
TEST_F(PopupCase, BackOnLineTheDisplaysLeaveNothingOfTheirOffLineTextsAndGiveTheirAreaBack)
{
    constexpr Color kGreen = Rgb(0, 160, 0);
    using station::test::OpaqueLabel;
    // The first round has plain green around the displays; the second adds labels in the area that
    // the long texts cover, so giving back a plain colour would not be enough.
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels under the off-line texts" : "a green area alone");
        // On a green area that no tick redraws, a numeric display of AI 1 on a black box and a
        // switch of DI 2 on its state's box, both of station 1, whose point names (shown off line)
        // are far longer than the value and the state.
        auto area = Make<CSolidRect>(code::CSolidRect, 1);
        area->shapeRect = area->position = {0, 0, 250, 100};
        area->fillColour = area->borderColour = kGreen;
        auto value = Make<CData>(code::CData, 2);
        station::test::SetLongOffLineValue(*value, {20, 20}, 1);
        auto state = Make<CSwitch>(code::CSwitch, 3);
        station::test::SetLongOffLineSwitch(*state, {20, 60}, 2);
        graphics::DrawObjectList objects{area, value, state};
        if (labels) {
            objects.push_back(OpaqueLabel<CText>({100, 20}, kGreen, 0xFFFFFF));
            objects.push_back(OpaqueLabel<CText>({80, 60}, kGreen, 0xFFFFFF));
        }
        WriteWindow("泵.wnd", objects);
        fixture.SetValue(0, 1, 12.5);
        // A reference into the station's status record, so that a change made through it is what
        // the windows see at their next tick.
        std::int32_t& online = fixture.tables->statusRecords[1].online;
        // The pointer parameter only carries the window type W to the template. It is null and is
        // not used.
        auto check = [&]<class W>(W*, const char* window) {
            const auto marks = station::test::MarksOfTheOffLineTexts(online, [&] { return Open<W>("泵.wnd"); },
                                                                     [](W& w) { w.OnTimer(1); });
            // Without marks from the off-line texts the next check would pass without having
            // tested anything. A failure here leaves just the lambda, so the other window is still
            // checked.
            ASSERT_GT(marks.offLine.count, 0) << window;
            EXPECT_EQ(marks.left.count, 0) << window << ": from " << marks.left.x << "," << marks.left.y;
        };
        check(static_cast<CPopupActionDlg*>(nullptr), "action window");
        check(static_cast<CPopupViewDlg*>(nullptr), "nested window");
    }
}

TEST_F(PopupCase, RightClickShowsEachPointUnderItUntilCancel)
{
    // The boxes run from (20, 20) to (80, 40) and from (30, 25) to (90, 45), so the click at (40,
    // 30) lies in both.
    WriteWindow("info.wnd", {Data(1, 0, 1, 20, 20), Switch(2, 2, 30, 25)});
    for (bool cancelFirst : {false, true}) {
        auto w = Open<CPopupActionDlg>("info.wnd");
        test::ModalScript script;
        std::vector<std::string> types;
        // Builds a script step that notes the type and the level name of the shown point, then
        // accepts or rejects the dialog.
        auto answer = [&types](bool ok) {
            return [&types, ok](QWidget& d) {
                auto& info = dynamic_cast<CPointInfoDlg&>(d);
                types.push_back(info.ControlText(kDataTypeId).toStdString() + "/" +
                                info.ControlText(kAlarmLevelId).toStdString());
                ok ? info.accept() : info.reject();
            };
        };
        // The second answer is used only if the walk goes on: accepting the first dialog brings
        // the next point, rejecting it ends the walk.
        script.Then(answer(!cancelFirst)).Then(answer(true));
        w->OnRButtonDown(40, 30);
        if (cancelFirst)
            EXPECT_EQ(types, std::vector<std::string>{"模入量/"}) << "Cancel ends the walk";
        else
            EXPECT_EQ(types, (std::vector<std::string>{"模入量/", "开入量/次急"})) << "list order; level 5 has no name";
    }
}

TEST_F(PopupCase, OneNestedWindowWhoseCloseClearsTheOpenersFlag)
{
    WriteWindow("inner.wnd", {});
    auto opener = Button(4, graphics::action::Window, {20, 20, 100, 50});
    opener->windowName = "inner.wnd";
    // The nested window is placed by this rectangle, so its top left corner is expected at (400,
    // 300).
    opener->popupRect = {400, 300, 500, 380};
    auto second = Button(5, graphics::action::Window, {20, 60, 100, 90});
    second->windowName = "inner.wnd";
    WriteWindow("outer.wnd", {opener, second});
    auto w = Open<CPopupActionDlg>("outer.wnd");
    w->OnLButtonDown(50, 30);
    ASSERT_NE(w->Nested(), nullptr);
    EXPECT_EQ(w->Nested()->windowTitle(), "inner");
    EXPECT_EQ(w->Nested()->pos(), QPoint(400, 300));
    // Refers to the flag in the window's loaded object, so the later checks see its changes
    // without another lookup.
    auto& flag = dynamic_cast<CQVButton&>(*w->Objects()[0]).windowOpen;
    EXPECT_EQ(flag, 1);
    test::ModalScript script;
    script.Ok();
    // Hits the second button, which spans y from 60 to 90. A nested window is open already, so a
    // message appears in place of another window, and the queued OK answers it.
    w->OnLButtonDown(50, 70);
    EXPECT_EQ(script.messages, std::vector<std::string>{kOneNestedWindow});
    w->Nested()->close();
    // The nested window is not gone at once after close(); the event loop has to run before the
    // count drops and the flag is cleared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->NestedCount() == 0; }, 5000));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(w->Nested(), nullptr);
}

TEST_F(PopupCase, ALevelOneOperatorIsRefusedInBothWindows)
{
    WriteWindow("cmd.wnd", {MaoButton(3, {20, 20, 100, 50})});
    command.currentOperatorLevel = 1;
    auto action = Open<CPopupActionDlg>("cmd.wnd");
    auto nested = Open<CPopupViewDlg>("cmd.wnd");
    test::ModalScript script;
    // One OK for each window's refusal, queued first because the messages are answered inside the
    // press.
    script.Ok().Ok();
    action->OnLButtonDown(50, 30);
    nested->OnLButtonDown(50, 30);
    EXPECT_EQ(script.messages, (std::vector<std::string>{"权限不够，不能操作!", "权限不够，不能操作!"}));
    // Looks at the whole link and not at one port, so a frame sent to another station would be
    // noticed too.
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(PopupCase, ADoubleClickInTheNestedWindowSendsBothFrames100msApart)
{
    WriteWindow("cmd.wnd", {MaoButton(3, {20, 20, 100, 50})});
    auto nested = Open<CPopupViewDlg>("cmd.wnd");
    nested->OnLButtonDblClk(50, 30);
    const auto sent = link.SentTo(6303);
    ASSERT_EQ(sent.size(), 2u);
    // A connection made anew for the second frame would carry another number.
    EXPECT_EQ(sent[0].connection, sent[1].connection) << "one connection";
    EXPECT_EQ(std::string(sent[0].bytes.begin() + 4, sent[0].bytes.begin() + 7), "MAO");
    EXPECT_EQ(std::string(sent[1].bytes.begin() + 4, sent[1].bytes.begin() + 7), "HAO");
    // Exactly 100 ms can be asked for here, because the times come from the counting clock and not
    // from the system's.
    EXPECT_EQ(sent[1].at - sent[0].at, commands::Millis(100));
}

TEST_F(PopupCase, AKeypadValueGoesToItsBlock)
{
    auto hot = Make<CHot>(code::CHot, 6);
    // A hot spot takes the place of a button here, so the keypad is reached from this object type
    // as well.
    hot->actionKind = graphics::action::Keypad;
    hot->shapeRect = hot->position = {20, 20, 100, 50};
    hot->keypad.station = 3;
    hot->keypad.blockType = 0;
    hot->keypad.blockNumber = 15;
    WriteWindow("pad.wnd", {hot});
    auto w = Open<CPopupActionDlg>("pad.wnd");
    test::ModalScript script;
    script.Then([](QWidget& d) {
        auto& pad = dynamic_cast<CAoKeypadDlg&>(d);
        static_cast<QLineEdit*>(pad.Control(kAoSetValueId))->setText("41.5");
        static_cast<QPushButton*>(pad.Control(IDOK))->click();
    });
    w->OnLButtonDown(50, 30);
    const auto sent = link.SentTo(6303);
    ASSERT_EQ(sent.size(), 1u);
    // The value is a double at offset 19, and 19 + 8 = 27 is the whole frame. The block number
    // occupies the four bytes before it, from 15 to 18.
    ASSERT_EQ(sent[0].bytes.size(), 27u);
    EXPECT_EQ(std::string(sent[0].bytes.begin() + 4, sent[0].bytes.begin() + 7), "FAO");
    EXPECT_EQ(loadLE<double>(sent[0].bytes.data() + 19), 41.5);
    EXPECT_EQ(loadLE<std::int32_t>(sent[0].bytes.data() + 15), 15);
}

TEST_F(PopupCase, ReturnDoesNothingAndCloseReleasesEveryObject)
{
    auto pipe = Make<CSevernNumPipe>(code::CSevernNumPipe, 1);
    auto cond = Make<CCondPopDlg>(code::CCondPopDlg, 2);
    WriteWindow("all.wnd", {pipe, cond, Data(3, 0, 1, 10, 10)});
    QWidget owner;
    std::vector<int> notices;
    auto w = Open<CPopupActionDlg>("all.wnd", 33);
    // The index given to Open comes back in the notice, which tells the owner which object's
    // window has closed.
    w->SetOwner(&owner, [&notices](int index, PopupPictureWindow*) { notices.push_back(index); });
    // Weak pointers do not keep the objects alive, so they expire as soon as the window lets go of
    // its own references.
    std::vector<std::weak_ptr<graphics::CDraw>> held;
    for (const auto& o : w->Objects())
        held.push_back(o);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_TRUE(notices.empty()) << "the notice is posted, not sent";
    // The notice arrives once the event loop runs, so the owner is not called from inside close().
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.empty(); }, 5000));
    EXPECT_EQ(notices, std::vector<int>{33});
    // The window itself still exists, held by w, so the objects were released by the close and not
    // by its destructor.
    for (const auto& h : held)
        EXPECT_TRUE(h.expired()) << "type codes 40 and 50 too";
}

TEST_F(PopupCase, BadWindowFiles)
{
    const std::string bytes = "not a picture at all";
    // The file exists but cannot be read as a picture: the window still opens, without objects,
    // and the log names the file.
    writeFileAtomic(home / "Project" / "Graph" / "broken.wnd", bytes);
    auto broken = Open<CPopupActionDlg>("broken.wnd");
    EXPECT_TRUE(broken->Objects().empty());
    EXPECT_NE(logText.str().find("broken.wnd"), std::string::npos) << logText.str();
    EXPECT_EQ(broken->pos(), QPoint(100, 100)) << "opened: placed, but empty";

    // Emptied so that the next checks see just what the following window logs.
    logText.str({});
    auto missing = Open<CPopupActionDlg>("gone.wnd");
    EXPECT_TRUE(missing->Objects().empty());
    EXPECT_TRUE(logText.str().empty()) << "a missing file is silent";

    // A good file, so the empty window below can only come from the way its name is written.
    WriteWindow("ok.wnd", {Data(1, 0, 1, 10, 10)});
    std::filesystem::create_directories(home / "Project" / "x");
    // Seen from the picture folder this path leads back to the same good file, yet it is refused
    // for not being a plain name, and unlike a missing file it is logged.
    auto outside = Open<CPopupActionDlg>("../Graph/ok.wnd");
    EXPECT_TRUE(outside->Objects().empty()) << "only plain names of the picture folder";
    EXPECT_NE(logText.str().find("ok.wnd"), std::string::npos);
}

// The picture folder and the window's file are found whatever the case of their letters, as every
// other file of the project is.
TEST_F(PopupCase, TheWindowFileIsFoundWithoutRegardToCase)
{
    // The first row varies the letters of the file's name, the second those of both the folders
    // and the file.
    for (const auto& [folder, file, asked] : std::vector<std::array<std::string, 3>>{
             {"Project/Graph", "Pump.WND", "pump.wnd"},
             {"PROJECT/graph", "valve.wnd", "Valve.Wnd"},
         }) {
        // Removes the folders that the fixture made; otherwise a second project folder, differing
        // only in case, would stand beside the one under test.
        std::filesystem::remove_all(home / "Project");
        std::filesystem::create_directories(home / folder);
        writeFileAtomic(home / folder / file, graphics::StorePicture({}, {Data(1, 0, 1, 10, 10)}));
        auto w = Open<CPopupActionDlg>(asked);
        // One object proves that the file was really loaded, since a file that is not found gives
        // an empty window without a word in the log.
        EXPECT_EQ(w->Objects().size(), 1u) << folder << "/" << file << " asked as " << asked;
    }
}

} // namespace
} // namespace dcs::station::ui
