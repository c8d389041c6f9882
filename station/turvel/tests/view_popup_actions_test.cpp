// Turvel's view actions through the real view: pop-up action windows from kind-1 releases (ten at
// most), the close notice clearing the opener's flag (condition pop-ups open again), the main
// view's windows read from the picture folder of "conf.txt", the rights of the command road on a
// view click, and the identity check's password typed as dots.
#include "station/turvel/view_popup_actions.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "platform/ui/testing/owned_window.h"
#include "station/commands/tests/road_fakes.h"
#include "station/core/station_startup.h"
#include "station/objects/cond_pop.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/turvel/pelmon_view.h"
#include "station/ui/popup_action_dlg.h"
#include "station/ui/popup_view_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>

#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace dcs::station {
namespace {

namespace code = graphics::type_code;

// Drives a real CPelmonView over a scratch station home, so that clicks, pop-up windows and
// refusals pass through the view's own handlers. Most tests push objects straight into the
// document's list and click at view coordinates inside their rectangles; the last one loads them
// from picture files instead. Results are read from the pop-up count, the opener's windowOpen
// flag, the captured box text and the recording link. Closing a window and the refusal message
// finish in the event loop, so events must be pumped before those results are checked.
struct ViewCase : ::testing::Test {
    TurvelStation station;
    CPelmonDoc document;
    std::ostringstream boxText, lineText;
    // The logs are handed the addresses of the two streams, so the streams stand before them and
    // are destroyed after them.
    StreamLog boxes{&boxText}, lines{&lineText};
    std::filesystem::path home;
    // Borrowed: the view's actions own the link, so this pointer is good only while the view keeps
    // those actions.
    commands::testing::RecordingLink* link = nullptr;
    std::unique_ptr<CPelmonView> view;

    ViewCase()
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/view_actions_XXXXXX";
        home = mkdtemp(pattern);
        std::filesystem::create_directories(home / "Project" / "Graph");
        // A picture with no objects is enough for a window to open on; tests that need content
        // write their own files.
        writeFileAtomic(home / "Project" / "Graph" / "w.wnd", graphics::StorePicture({}, {}));
        station.programFolder = home;
        station.receivePictures = false;
        station.station.configuration.pictureFolder = home / "Project" / "Graph";
        // High enough for the command road to go on to its questions; the refusal test lowers it
        // to 1.
        station.station.currentOperatorLevel = 3;
        view = std::make_unique<CPelmonView>(station, document, boxes, lines);
        auto linkOwned = std::make_unique<commands::testing::RecordingLink>();
        // Taken before the move below, which leaves linkOwned null.
        link = linkOwned.get();
        view->SetViewActions(std::make_unique<TurvelViewActions>(
            std::move(linkOwned), std::make_unique<commands::testing::CountingClock>(std::chrono::system_clock::now())));
    }
    ~ViewCase() override
    {
        // The view goes first, while the station, document and logs it was given still exist and
        // before its picture folder is removed.
        view.reset();
        std::filesystem::remove_all(home);
    }
    // Adds a hot spot 50 wide and 10 high that opens w.wnd. The returned pointer shares the object
    // in the document's list, so a test can change it before the click and read its windowOpen
    // afterwards.
    std::shared_ptr<CHot> WindowHot(int index, int y)
    {
        auto hot = std::make_shared<CHot>();
        hot->typeCode = code::CHot;
        hot->index = index;
        hot->actionKind = graphics::action::Window;
        hot->windowName = "w.wnd";
        hot->popupRect = {200, 200, 300, 300};
        hot->shapeRect = hot->position = {10, y, 60, y + 10};
        document.GetObjectList().push_back(hot);
        return hot;
    }
    void Click(int x, int y)
    {
        // Sends press and release, since the view opens kind-1 windows on the release. The command
        // button tests send the press alone.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(x, y));
    }
};

TEST_F(ViewCase, KindOneReleasesOpenTenWindowsAndTheEleventhIsRefused)
{
    std::vector<std::shared_ptr<CHot>> hots;
    // Spots of 10 rows with gaps of 10 between them: i = 0 covers y 10 to 20 and i = 10 covers 210
    // to 220, so a click at 20 * i + 15 hits the middle of exactly one.
    for (int i = 0; i < 11; ++i)
        hots.push_back(WindowHot(i + 1, 20 * i + 10));
    for (int i = 0; i < 10; ++i)
        Click(30, 20 * i + 15);
    ASSERT_EQ(view->PopupCount(), 10);
    EXPECT_EQ(hots[0]->windowOpen, 1);
    EXPECT_EQ(view->OpenPopups()[0].window->windowTitle(), "w");
    Click(30, 20 * 10 + 15);
    EXPECT_EQ(view->PopupCount(), 10);
    EXPECT_EQ(hots[10]->windowOpen, 0);
    QCoreApplication::sendPostedEvents(); // the message opens after the click's handler
    EXPECT_NE(boxText.str().find("同时显示的对话框请不要多于10个!"), std::string::npos);
    Click(30, 15);
    EXPECT_EQ(view->PopupCount(), 10) << "its window is open: nothing more";

    view->OpenPopups()[0].window->close();
    // The count drops only once the close has been worked off by the event loop, which qWaitFor
    // runs for up to five seconds; the flag is read after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->PopupCount() == 9; }, 5000));
    EXPECT_EQ(hots[0]->windowOpen, 0) << "the close notice clears the opener's flag";
}

// A pop-up window is a dialog of the view's window, its nested window one of the pop-up window: a
// window manager keeps each above its owner.
TEST_F(ViewCase, PopUpWindowsBelongToTheirOwners)
{
    auto opener = std::make_shared<CHot>();
    opener->typeCode = code::CHot;
    opener->index = 3;
    opener->actionKind = graphics::action::Window;
    opener->windowName = "w.wnd";
    opener->popupRect = {400, 300, 500, 380};
    opener->shapeRect = opener->position = {10, 10, 60, 40};
    writeFileAtomic(home / "Project" / "Graph" / "outer.wnd", graphics::StorePicture({}, {opener}));
    auto hot = WindowHot(1, 10);
    // Replaces the helper's w.wnd before the click, giving two levels: the view's spot opens
    // outer.wnd, and the spot stored in that file opens w.wnd.
    hot->windowName = "outer.wnd";
    view->resize(400, 300);
    view->show();
    Click(30, 15);
    ASSERT_EQ(view->PopupCount(), 1);
    auto* window = dynamic_cast<ui::PopupPictureWindow*>(view->OpenPopups()[0].window.data());
    ASSERT_TRUE(window);
    EXPECT_TRUE(dcs::ui::testing::ownedWindowShown(*window, *view));
    // The point lies inside the stored spot's rectangle, 10 to 60 by 10 to 40, in the pop-up
    // window's own coordinates. The press alone opens the nested window here.
    window->OnLButtonDown(30, 25);
    ASSERT_NE(window->Nested(), nullptr);
    EXPECT_TRUE(dcs::ui::testing::ownedWindowShown(*window->Nested(), *window));
}

// Walks one condition pop-up by hand through its cycle: reading, Decide, opening the window,
// MarkOpened, and closing. The same pair of readings, 0 then 1, gives AlreadyOpen while the window
// stands and Open once the close has reset windowOpen.
TEST_F(ViewCase, AConditionPopUpOpensAgainAfterItsWindowClosed)
{
    auto cond = std::make_shared<CCondPopDlg>();
    cond->typeCode = code::CCondPopDlg;
    cond->index = 40;
    cond->condition = 1;
    cond->windowName = "w.wnd";
    document.GetObjectList().push_back(cond);
    cond->TakeReading(1);
    ASSERT_EQ(cond->Decide(view->PopupCount()), CondPopDecision::Open);
    PopupRequest request;
    request.fileName = cond->windowName;
    // The request is given no pointer to the object, only its window name and index 40, yet the
    // close must later reach this object's windowOpen.
    request.objectIndex = cond->index;
    ASSERT_TRUE(view->OpenPopupWindow(request));
    cond->MarkOpened();
    // Leaves the condition's value 1 and returns to it, so the next Decide faces a newly met
    // condition and only the open window holds it back.
    cond->TakeReading(0);
    cond->TakeReading(1);
    EXPECT_EQ(cond->Decide(view->PopupCount()), CondPopDecision::AlreadyOpen);
    view->OpenPopups()[0].window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cond->windowOpen == 0; }, 5000));
    cond->TakeReading(0);
    cond->TakeReading(1);
    EXPECT_EQ(cond->Decide(view->PopupCount()), CondPopDecision::Open);
}

TEST_F(ViewCase, ALevelOneOperatorIsRefusedOnTheView)
{
    auto button = std::make_shared<CQVButton>();
    button->typeCode = code::CQVButton;
    button->actionKind = graphics::action::Command;
    button->shapeRect = button->position = {10, 10, 90, 40};
    button->command = commands::testing::MaoButton().command;
    document.GetObjectList().push_back(button);
    station.station.currentOperatorLevel = 1;
    // Prepared before the press: a modal box runs its own event loop inside the handler, and
    // mousePress returns only when the box has been answered.
    ui::test::ModalScript script;
    script.Ok();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(50, 25));
    // Comparing the whole list also shows that no other message came before or after the refusal.
    EXPECT_EQ(script.messages, std::vector<std::string>{"权限不够，不能操作!"});
    EXPECT_TRUE(link->sent.empty());
}

TEST_F(ViewCase, TheIdentityCheckMasksThePasswordOnly)
{
    std::array<std::int32_t, users::kRightsWords> rights{};
    rights[5] = 3;
    // The user number and password that the script types below, so that the check passes and the
    // road reaches its question.
    station.station.users.users.emplace_back("7", "77", rights);
    auto button = std::make_shared<CQVButton>();
    button->typeCode = code::CQVButton;
    button->actionKind = graphics::action::Command;
    // Turns on the identity check for this button; the refusal test above leaves the field alone.
    button->password = 1;
    button->shapeRect = button->position = {10, 10, 90, 40};
    button->command = commands::testing::MaoButton().command;
    document.GetObjectList().push_back(button);
    ui::test::ModalScript script;
    script.Ok().Type("7").Ok().Type("77").Cancel(); // the question after the check: Cancel, nothing sent
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(50, 25));
    // All five steps were used, so the last question did appear and was cancelled; an empty link
    // alone would not show that.
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_EQ(script.messages, (std::vector<std::string>{commands::kEnterUserNumber, commands::kEnterPassword}));
    EXPECT_EQ(script.masked, (std::vector<bool>{false, true}));
    EXPECT_TRUE(link->sent.empty());
}

// The main view's pop-up windows (a kind-1 hot spot, a condition pop-up, a kind-1 button of the
// second picture) come from the picture folder that line 5 of "conf.txt" names, as the pictures do;
// the files of the same names in Project\Graph are not read.
TEST_F(ViewCase, MainViewWindowsComeFromThePictureFolderOfConfTxt)
{
    const std::filesystem::path folder = home / "Pictures";
    std::filesystem::create_directories(folder);
    // Counted from zero, entry 5 is the picture folder and entries 9 and 10 are the first and
    // second picture.
    const std::string conf = "0\r\n2\r\n2\r\n3\r\n4\r\nPictures\r\n6\r\n7\r\n8\r\nstart.grap\r\nsecond.grap\r\n";
    writeFileAtomic(home / "conf.txt", utf8ToGbk(conf));
    // Replaces the fixture's configuration, which pointed at Project\Graph; the relative name
    // Pictures resolves against home.
    station.station.configuration = ParseStationConfiguration(readFile(home / "conf.txt"), home);
    ASSERT_EQ(station.station.configuration.pictureFolder, folder);

    // A window file of `count` objects in the picture folder, an empty one in Project\Graph.
    const auto window = [&](const std::string& name, int count) {
        graphics::DrawObjectList objects;
        for (int i = 0; i < count; ++i) {
            auto o = std::make_shared<CHot>();
            o->typeCode = code::CHot;
            o->shapeRect = o->position = {10 * i, 0, 10 * i + 5, 5};
            objects.push_back(o);
        }
        writeFileAtomic(folder / name, graphics::StorePicture({}, objects));
        writeFileAtomic(home / "Project" / "Graph" / name, graphics::StorePicture({}, {}));
    };
    // The object count tells which file a window was read from: 1, 2 or 3 for the picture folder,
    // 0 for the file of the same name in Project\Graph.
    window("hot.wnd", 1);
    window("cond.wnd", 2);
    window("second.wnd", 3);
    auto hot = std::make_shared<CHot>();
    hot->typeCode = code::CHot;
    hot->actionKind = graphics::action::Window;
    hot->windowName = "hot.wnd";
    hot->popupRect = {200, 200, 300, 300};
    hot->shapeRect = hot->position = {10, 10, 60, 40};
    auto cond = std::make_shared<CCondPopDlg>();
    cond->typeCode = code::CCondPopDlg;
    cond->condition = 0; // the first reading (0, no such point) opens it
    cond->windowName = "cond.wnd";
    cond->windowRect = {300, 200, 400, 300};
    // These objects never enter the document's list directly; the view gets them by loading the
    // file.
    writeFileAtomic(folder / "start.grap", graphics::StorePicture({}, {hot, cond}));
    auto button = std::make_shared<CQVButton>();
    button->typeCode = code::CQVButton;
    button->actionKind = graphics::action::Window;
    button->windowName = "second.wnd";
    button->popupRect = {400, 200, 500, 300};
    // Rows 100 to 130 keep clear of the first picture's hot spot at 10 to 40, so a click at y 115
    // can only mean this button.
    button->shapeRect = button->position = {10, 100, 60, 130};
    writeFileAtomic(folder / "second.grap", graphics::StorePicture({}, {button}));
    view->resize(400, 300);
    view->show();

    // Gives -1 for a null pointer or a widget of another type, so a window that failed to open
    // fails the comparison instead of crashing.
    const auto objectsOf = [](QWidget* w) {
        auto* popup = dynamic_cast<ui::PopupPictureWindow*>(w);
        return popup ? static_cast<int>(popup->Objects().size()) : -1;
    };
    view->Refresh(); // the configured pictures, and the condition pop-up's first reading
    ASSERT_EQ(view->PopupCount(), 1);
    EXPECT_EQ(objectsOf(view->OpenPopups()[0].window.data()), 2) << "the condition pop-up's window";
    Click(30, 25);
    ASSERT_EQ(view->PopupCount(), 2);
    EXPECT_EQ(objectsOf(view->OpenPopups()[1].window.data()), 1) << "the hot spot's window";
    // The button's window is found by comparing top-level widgets before and after the click, not
    // through OpenPopups.
    const auto before = QApplication::topLevelWidgets();
    Click(30, 115);
    QWidget* second = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && dynamic_cast<ui::PopupPictureWindow*>(w))
            second = w;
    EXPECT_EQ(objectsOf(second), 3) << "the second picture's button's window";
}

} // namespace
} // namespace dcs::station
