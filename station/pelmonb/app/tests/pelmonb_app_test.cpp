// PelmonB started in the test process on a temporary project: the start-up layout's windows and
// their rectangles (W = 1280, menu top 900), the picture lines that count, the picture limit of
// File Open and of a new window, a second start, File Open of a ".wnd", the maximised menu window,
// the menu picture's button and "NR77" showing in the last-focused picture window, the caption
// that names the picture after every kind of switch, the station states taken at start, the boxes
// and dialogs over the picture window they belong to, a press of any button activating its picture
// window (menu 132's commands act on the window right-clicked), and the faults: a missing layout
// file, a damaged picture, a name that leaves the picture folder.
#include "station/pelmonb/app/pelmonb_app.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "station/pelmonb/ui/testing/message_log.h"
#include "platform/ipc/window_socket.h"
#include "platform/shm/shm.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"
#include "pointdb/point_database.h"
#include "protocol/network_state_area.h"
#include "station/pelmonb/dialogs/background_browse_dlg.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QGuiApplication>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::station::pelmonb;

namespace {

using KeptLog = test::MessageLog;

struct Project {
    ipctest::ScratchSession session;
    std::filesystem::path home = session.dir() / "home";
    std::filesystem::path graph = home / "Project" / "Graph";

    Project()
    {
        std::filesystem::create_directories(graph);
        for (const char* name : {"a.grap", "b.grap", "c.grap", "d.grap", "e.grap", "f.grap", "辅助菜单.grap", "w.wnd"})
            Picture(name);
    }
    void Picture(const std::string& name, const graphics::DrawObjectList& objects = {}) const
    {
        graphics::PictureHeader header;
        header.marker = 1;
        header.properties.backColour = 0x402000;
        writeFileAtomic(graph / name, graphics::StorePicture(header, objects));
    }
    void Layout(const std::string& utf8) const { writeFileAtomic(home / "Project" / "InitShow.txt", utf8ToGbk(utf8)); }
};

struct Started {
    KeptLog boxes, lines;
    CPelmonBApp app{boxes, lines};
    bool ran = false;
    explicit Started(const Project& p, QSize screen = {1280, 1024})
    {
        app.SetProgramFolder(p.home);
        app.SetScreenSize(screen.width(), screen.height());
        ran = app.InitInstance();
    }
    std::map<std::string, QRect> Windows() const
    {
        std::map<std::string, QRect> out;
        for (CChildFrame* c : app.MainFrame()->ChildFrames())
            out[c->View()->m_pictureName] = c->geometry();
        return out;
    }
};

const char* kHead = "RANGE1=0,0,1000,800\r\nRANGE2=0,0,1280,124\r\n";

TEST(PelmonBStart, LayoutOpensFourWindowsAtTheirPlaces)
{
    Project p;
    p.Layout(std::string(kHead) + "x.grap\r\nTotal=6\r\n辅助菜单坐标=0,900\r\na.grap\r\nb.grap\r\n辅助菜单.grap\r\nc.grap\r\nEND\r\n");
    Started s(p);
    ASSERT_TRUE(s.ran);
    CMainFrame* frame = s.app.MainFrame();
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 2560, 1024));
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    // "x.grap" came before the marker: four windows, quarters of the picture area and the menu row.
    const std::map<std::string, QRect> expected = {{"a.grap", {0, 0, 640, 450}},
                                                   {"b.grap", {640, 0, 640, 450}},
                                                   {"辅助菜单.grap", {0, 900, 1280, 124}},
                                                   {"c.grap", {0, 450, 640, 450}}};
    EXPECT_EQ(s.Windows(), expected);
    EXPECT_EQ(frame->OpenPictureCount(), 4);
    const PelmonLayout& l = s.app.Shell().layout;
    EXPECT_EQ(std::vector<int>({l.pictureWidth, l.pictureHeight, l.menuPictureWidth, l.menuPictureHeight, l.pictureLimit,
                                l.menuLeft, l.menuTop}),
              std::vector<int>({1000, 800, 1280, 124, 6, 0, 900}));
    for (CChildFrame* c : frame->ChildFrames()) {
        const bool menu = c->View()->m_pictureName == "辅助菜单.grap";
        EXPECT_EQ(c->View()->m_menuView, menu);
        EXPECT_EQ(c->HasCaption(), !menu);
        EXPECT_TRUE(c->View()->TimerRunning());
        if (!menu) {
            EXPECT_EQ(c->windowTitle().toStdString(), c->View()->m_pictureName);
        }
    }

    // Maximising the menu window puts it at (0, menu top), menu top high; another at (0, 0).
    for (CChildFrame* c : frame->ChildFrames())
        c->showMaximized();
    EXPECT_EQ(s.Windows().at("辅助菜单.grap"), QRect(0, 900, 997, 900));
    EXPECT_EQ(s.Windows().at("a.grap"), QRect(0, 0, 997, 900));

    // A second start brings the first to the front and ends.
    KeptLog boxes, lines;
    CPelmonBApp second(boxes, lines);
    second.SetProgramFolder(p.home);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.MainFrame(), nullptr);
}

TEST(PelmonBStart, SixPictureLinesOpenFive)
{
    Project p;
    p.Layout("Total=8\na.grap\nb.grap\nc.grap\nd.grap\ne.grap\nf.grap");
    Started s(p);
    ASSERT_TRUE(s.ran);
    const auto windows = s.Windows();
    EXPECT_EQ(windows.size(), 5u);
    EXPECT_FALSE(windows.count("f.grap"));
    // The fifth on the fourth's place (menu top 0 here: no height).
    EXPECT_EQ(windows.at("e.grap"), windows.at("d.grap"));
    EXPECT_EQ(s.app.MainFrame()->OpenPictureCount(), 5);
}

TEST(PelmonBStart, PictureLimitOfNewWindowsAndFileOpen)
{
    {
        // "Total" without "=": limit 0, a new window is refused without a count.
        Project p;
        p.Layout("Total 6\n辅助菜单坐标=0,900\na.grap\n");
        Started s(p);
        ASSERT_TRUE(s.ran);
        EXPECT_EQ(s.app.Shell().layout.pictureLimit, 0);
        EXPECT_EQ(s.app.MainFrame()->OpenPictureCount(), 1);
        EXPECT_EQ(s.app.OnFileNew(), nullptr);
        EXPECT_TRUE(s.boxes.has("不能打开画面窗口：InitShow.txt未给出可打开的画面数！"));
        EXPECT_EQ(s.app.MainFrame()->OpenPictureCount(), 1);
        EXPECT_EQ(s.app.MainFrame()->ChildFrames().size(), 1u);
    }
    Project p;
    p.Layout("Total=6\n辅助菜单坐标=0,900\na.grap\nb.grap\n");
    Started s(p);
    ASSERT_TRUE(s.ran);
    CMainFrame* frame = s.app.MainFrame();
    // File Open of a ".wnd": a picture window at (50, 50), 900 x 600.
    std::filesystem::path chosen = p.graph / "w.wnd";
    s.app.SetFileChooser([&] { return std::optional(chosen); });
    s.app.OnFileOpen();
    ASSERT_EQ(frame->OpenPictureCount(), 3);
    EXPECT_EQ(s.Windows().at("w.wnd"), QRect(50, 50, 900, 600));
    // "新建(&N)" through menu 132 up to the limit, then refused naming 5.
    EXPECT_TRUE(frame->OnCommand(static_cast<int>(PopupCommand::WindowNew)));
    EXPECT_NE(s.app.OnFileNew(), nullptr);
    EXPECT_NE(s.app.OnFileNew(), nullptr);
    EXPECT_EQ(frame->OpenPictureCount(), 6);
    EXPECT_EQ(s.app.OnFileNew(), nullptr);
    EXPECT_TRUE(s.boxes.has("最多只能打开5个画面！"));
    EXPECT_EQ(frame->OpenPictureCount(), 6);
    // File Open at the limit.
    s.app.OnFileOpen();
    EXPECT_TRUE(s.boxes.has("最多打开6个画面"));
    EXPECT_EQ(frame->ChildFrames().size(), 6u);
    // A window closes: the count goes down and File Open opens again.
    frame->ChildFrames().front()->close();
    EXPECT_EQ(frame->OpenPictureCount(), 5);
    chosen = p.graph / "c.grap";
    s.app.OnFileOpen();
    EXPECT_EQ(frame->OpenPictureCount(), 6);
    EXPECT_EQ(s.Windows().count("c.grap"), 1u);
}

TEST(PelmonBStart, MissingDamagedAndOutsidePictures)
{
    {
        Project p;
        Started s(p);
        ASSERT_TRUE(s.ran);
        EXPECT_TRUE(s.boxes.has("找不到图形配置文件InitShow.txt"));
        EXPECT_TRUE(s.app.MainFrame()->ChildFrames().empty());
        EXPECT_EQ(s.app.Shell().layout.pictureLimit, 0);
    }
    Project p;
    writeFileAtomic(p.graph / "broken.grap", std::string_view("\x01\x00\x00\x00garbage", 11));
    writeFileAtomic(p.home / "Project" / "outside.grap", std::string_view("x"));
    p.Layout("Total=6\r\n辅助菜单坐标=0,900\r\na.grap\r\nbroken.grap\r\n..\\outside.grap\r\nmissing.grap\r\nb.grap");
    Started s(p);
    ASSERT_TRUE(s.ran);
    // Only the two good pictures open, and the count says so.
    const auto windows = s.Windows();
    EXPECT_EQ(windows.size(), 2u);
    EXPECT_TRUE(windows.count("a.grap") && windows.count("b.grap"));
    // Pictures that cannot be opened take no place: b is the second window opened (five names:
    // quarter windows of 1280 x 900).
    EXPECT_EQ(windows.at("a.grap"), QRect(0, 0, 640, 450));
    EXPECT_EQ(windows.at("b.grap"), QRect(640, 0, 640, 450));
    EXPECT_EQ(s.app.MainFrame()->OpenPictureCount(), 2);
    // The damaged one is named in a message.
    EXPECT_TRUE(std::any_of(s.boxes.lines.begin(), s.boxes.lines.end(),
                            [](const std::string& l) { return l.find("broken.grap") != std::string::npos; }));
    // The last line without a line end kept its last character ("b.grap").
}

// A plant already running: the station states of the status area are taken at start, not only
// at the first "NSGetData" (two words of header, then per listed station a block of 15 words).
TEST(PelmonBStart, TakesTheStationStatesOfTheStatusAreaAtStartWithoutWaitingForNSGetData)
{
    Project p;
    p.Layout(std::string(kHead) + "Total=6\r\n辅助菜单坐标=0,900\r\na.grap\r\nEND\r\n");
    // Station 1 in the point database's node list (the status area's first block is its).
    userstest::WriteUserTable(p.home, {{"op", 3}}, 5);
    userstest::SetLoggedOnUser("op");
    PointDatabase db;
    db.listNodeProp.AddTail(std::make_shared<CNodeProp>());
    db.recordCounts[0] = 1;
    savePointDatabase(db, pointDatabasePath(p.home));
    SharedMemory area = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize);
    const std::int32_t words[] = {9, 9, /*station*/ 1, 2, 0, 1, /*A*/ 1, /*B*/ 1, /*online*/ 1, 0, 0, 0, 0, /*n*/ 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(words); ++i)
        storeLE<std::int32_t>(area.bytes().data() + 4 * i, words[i]);
    Started s(p);
    ASSERT_TRUE(s.ran);
    const station::StationTables& tables = s.app.Shell().station.state.tables;
    EXPECT_EQ(tables.statusRecords[1].online, 1) << "read once at start";
    EXPECT_EQ(tables.statusRecords[1].networkAUp, 1);
    EXPECT_EQ(tables.statusRecords[1].networkBUp, 1);
    SharedMemory::remove(protocol::kNetworkStateAreaName);
}

// The menu view and "NR77" reach the picture window that had the focus last, never the menu view.
TEST(PelmonBStart, MenuPictureButtonAndNr77ShowInTheLastFocusedWindow)
{
    Project p;
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = {100, 20, 300, 100};
    button->actionKind = graphics::action::Picture;
    button->pictureName = "c.grap";
    p.Picture("辅助菜单.grap", {button});
    p.Layout(std::string(kHead) + "Total=6\r\n辅助菜单坐标=0,900\r\na.grap\r\nb.grap\r\n辅助菜单.grap\r\nEND\r\n");
    Started s(p);
    ASSERT_TRUE(s.ran);
    CMainFrame* frame = s.app.MainFrame();
    std::map<std::string, CPelmonBView*> views;
    for (CPelmonBView* v : frame->PictureViews())
        views[v->m_pictureName] = v;
    ASSERT_EQ(views.size(), 3u);
    CPelmonBView* a = views.at("a.grap");
    CPelmonBView* b = views.at("b.grap");
    CPelmonBView* menu = views.at("辅助菜单.grap");
    // The picture a window shows: its document's title.
    const auto shows = [](CPelmonBView* v) { return v->GetDocument().GetTitle(); };
    const auto names = [&] { return std::vector<std::string>{shows(a), shows(b), shows(menu)}; };
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // "b.grap" (the second window of the activation cycle) had the focus last, then the menu got it.
    for (CPelmonBView* v : {a, b, menu}) {
        v->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return v->hasFocus(); }, 5000));
    }
    ASSERT_EQ(frame->LastFocusedView(), b);

    // The menu button clicked: "b.grap" shows the button's picture, and stays the last focused
    // although the search for it moved the focus through every window.
    CRect r = button->position;
    menu->LogicalToDeviceRect(r);
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mousePress(menu, Qt::LeftButton, {}, at);
    QTest::mouseRelease(menu, Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(b) == "c.grap"; }, 5000)) << shows(a);
    QTest::qWait(20);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.grap", "c.grap", "辅助菜单.grap"}));
    EXPECT_EQ(CChildFrame::Of(b)->windowTitle().toStdString(), "c.grap");
    EXPECT_EQ(frame->LastFocusedView(), b);

    // "NR77" to the frame's class: the same window shows the requested picture.
    const std::string name = "d.grap";
    ASSERT_TRUE(ipc::postMessage(std::string(kMainWindowClass),
                                 ipc::WindowMessage{std::string(ipc::kCopyData), 0, ipc::copyDataTag("NR77"),
                                                    Bytes(name.begin(), name.end())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(b) == "d.grap"; }, 10000)) << shows(a);
    QTest::qWait(20);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.grap", "d.grap", "辅助菜单.grap"}));
    EXPECT_EQ(CChildFrame::Of(b)->windowTitle().toStdString(), "d.grap");
    EXPECT_EQ(frame->LastFocusedView(), b);
    EXPECT_TRUE(s.boxes.lines.empty());
}

// Every picture switch of a window renames its caption: a hot spot's picture, a function key,
// "底图浏览", "上一页" (titled with the history's full path) and a picture asked for by name.
TEST(PelmonBStart, TheCaptionFollowsEveryPictureSwitch)
{
    Project p;
    auto spot = std::make_shared<CHot>();
    spot->typeCode = graphics::type_code::CHot;
    spot->shapeRect = spot->position = {0, 0, 200, 200};
    spot->actionKind = graphics::action::Picture;
    spot->pictureName = "e.grap";
    p.Picture("a.grap", {spot});
    writeFileAtomic(p.home / "Project" / "keyboard.txt", std::string_view("F5 d.grap\n"));
    p.Layout(std::string(kHead) + "Total=6\r\n辅助菜单坐标=0,900\r\na.grap\r\nEND\r\n");
    Started s(p);
    ASSERT_TRUE(s.ran);
    ASSERT_EQ(s.app.MainFrame()->ChildFrames().size(), 1u);
    CChildFrame* child = s.app.MainFrame()->ChildFrames().front();
    CPelmonBView* view = child->View();
    const auto caption = [&] { return child->windowTitle().toStdString(); };
    ASSERT_EQ(caption(), "a.grap");

    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(caption(), "e.grap") << "the hot spot's picture";

    EXPECT_TRUE(view->OnKeyDown(0x74));
    EXPECT_EQ(caption(), "d.grap") << "F5";

    const auto browse = [&](const QString& name) {
        station::ui::test::ModalScript script;
        script.Then([&](QWidget& w) {
            auto& dialog = dynamic_cast<CBackgroundBrowseDlg&>(w);
            const auto found = dialog.List()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            dialog.List()->setCurrentItem(found.front());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(station::ui::IDOK)), Qt::LeftButton);
        });
        EXPECT_TRUE(view->OnCommand(static_cast<int>(PopupCommand::BrowseBackground)));
    };
    browse("b.grap");
    EXPECT_EQ(caption(), "b.grap") << "browsed";
    browse("c.grap");
    EXPECT_EQ(caption(), "c.grap") << "browsed";

    EXPECT_TRUE(view->OnCommand(static_cast<int>(PopupCommand::PreviousPage)));
    EXPECT_EQ(caption(), "b.grap") << "page back";

    view->OnShowPicture("f.grap", 6);
    EXPECT_EQ(caption(), "f.grap") << "asked for by name";
    EXPECT_EQ(caption(), view->GetDocument().GetTitle());
    EXPECT_TRUE(s.boxes.lines.empty());
}

// The frame spans two screens of the layout on the one screen there is: the boxes and dialogs of a
// picture window (a box owned by its view, the keypad that has no owner, the browse dialog) open
// centred on that window, inside the screen, not at the middle of the frame (the screen's right
// edge).
TEST(PelmonBStart, BoxesAndDialogsOpenOverTheirPictureWindow)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect desk = screen->availableGeometry();
    Project p;
    auto keypad = std::make_shared<CQVButton>();
    keypad->typeCode = graphics::type_code::CQVButton;
    keypad->shapeRect = keypad->position = {0, 0, 1000, 800};
    keypad->actionKind = graphics::action::Keypad;
    keypad->command.code = "K";
    p.Picture("a.grap", {keypad});
    p.Layout(std::string(kHead) + "Total=6\r\n辅助菜单坐标=0," + std::to_string(desk.height() - 100) +
             "\r\na.grap\r\nb.grap\r\nc.grap\r\nEND\r\n");
    Started s(p, screen->geometry().size());
    ASSERT_TRUE(s.ran);
    s.app.Shell().station.CurrentUserRights = 3;
    CChildFrame* window = nullptr;
    for (CChildFrame* c : s.app.MainFrame()->ChildFrames())
        if (c->View()->m_pictureName == "a.grap")
            window = c;
    ASSERT_NE(window, nullptr);
    s.app.MainFrame()->MdiArea()->setActiveSubWindow(window);
    const QRect over(window->mapToGlobal(QPoint(0, 0)), window->size());
    ASSERT_LT(over.right(), desk.width() / 2) << "the window lies in the left half of the screen";

    std::vector<std::pair<std::string, QRect>> shown;
    const auto take = [&](QWidget& w) {
        shown.emplace_back(station::ui::test::DialogText(w), w.frameGeometry());
        static_cast<QDialog&>(w).reject();
    };
    station::ui::test::ModalScript script;
    script.Then(take).Then(take).Then(take);
    QTest::mousePress(window->View(), Qt::LeftButton, {}, QPoint(20, 20)); // the command code box, the keypad
    EXPECT_TRUE(window->View()->OnCommand(static_cast<int>(PopupCommand::BrowseBackground)));
    EXPECT_EQ(script.Left(), 0u);
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& [text, r] : shown) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(desk.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_TRUE(over.contains(r.center()));
        EXPECT_LE(std::abs(r.center().x() - over.center().x()), 1);
    }
}

// Two picture windows side by side: four picture lines make quarter windows, and the two pictures
// that are missing take no place.
const char* kTwoQuarters = "Total=6\r\n辅助菜单坐标=0,900\r\na.grap\r\nb.grap\r\nnone1.grap\r\nnone2.grap\r\nEND\r\n";

// A press and release at `at` in `widget`, delivered to its top-level window as the window system
// delivers them (a right press there also asks for the context menu). The window system makes the
// window clicked the active one only after it has delivered the press: until then another window is
// the active one.
void ClickThroughWindow(QWidget& widget, Qt::MouseButton button, QPoint at)
{
    QWidget elsewhere;
    elsewhere.setGeometry(0, 0, 10, 10);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    QWidget* top = widget.window();
    const QPoint inTop = widget.mapTo(top, at);
    QTest::mousePress(top->windowHandle(), button, {}, inTop);
    QTest::mouseRelease(top->windowHandle(), button, {}, inTop);
}

// Waits until the paints asked for in `top`'s window are done: a probe in the same window asks for
// one too, and the window paints every widget that waits for a paint in one pass.
bool WaitForPendingPaints(QWidget& top)
{
    struct Probe : QWidget {
        using QWidget::QWidget;
        bool painted = false;
        void paintEvent(QPaintEvent*) override { painted = true; }
    };
    Probe probe(&top);
    probe.setGeometry(0, 0, 1, 1);
    probe.show();
    probe.update();
    return QTest::qWaitFor([&] { return probe.painted; }, 5000);
}

// A right press in the picture window that is not the active one makes it the active one before
// menu 132 shows: the command chosen acts on the window pointed at, never on the one clicked last,
// and the browse dialog opens over it.
TEST(PelmonBStart, MenuCommandsActOnTheWindowRightClicked)
{
    struct Case {
        std::vector<QString> menuPath;
        std::string secondShows; // the second window's picture after the command ("" unchanged)
        bool repaints = false;   // the second window's canvas painted again
        bool zoomSelects = false;
        bool moves = false;
    };
    const std::vector<Case> cases = {
        {{"底图浏览"}, "c.grap", true},
        {{"上一页"}, "b.grap", true},
        {{"画面刷新"}, "", true},
        {{"局部放大", "放大"}, "", false, true},
        {{"窗口", "恢复(&R)"}, "", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuPath.back().toStdString());
        Project p;
        p.Layout(std::string(kHead) + kTwoQuarters);
        Started s(p, QGuiApplication::primaryScreen()->geometry().size());
        ASSERT_TRUE(s.ran);
        CMainFrame* frame = s.app.MainFrame();
        const std::vector<CChildFrame*> windows = frame->ChildFrames();
        ASSERT_EQ(windows.size(), 2u);
        ASSERT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
        s.boxes.lines.clear();
        CChildFrame* first = windows[0];
        CChildFrame* second = windows[1];
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        // Both windows show another picture than they opened with (page back has somewhere to go).
        ASSERT_TRUE(first->View()->ShowPicture(p.graph / "d.grap", "d.grap"));
        ASSERT_TRUE(second->View()->ShowPicture(p.graph / "e.grap", "e.grap"));
        // The first window clicked last; both painted, then marked where the next full paint draws.
        QTest::mouseClick(first->View(), Qt::LeftButton, {}, QPoint(30, 30));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->ActiveChildFrame() == first; }, 5000));
        constexpr Color kMark = 0x00FF00;
        for (CChildFrame* w : windows) {
            w->View()->repaint();
            station::StationCanvas::Session marking(w->View()->Canvas(), Mapping{0, 0, 1, 1});
            marking.dc().FillRect(CRect{0, 0, 10, 10}, kMark);
        }
        const auto marked = [&](CChildFrame* w) { return w->View()->Grab().pixel(5, 5) == QColor(0, 255, 0).rgb(); };
        const QRect firstPlace = first->geometry(), secondPlace = second->geometry();

        QRect dialogPlace;
        station::ui::test::ModalScript script;
        script.Then([&](QWidget& w) {
            dialogPlace = w.frameGeometry();
            auto& dialog = dynamic_cast<CBackgroundBrowseDlg&>(w);
            const auto found = dialog.List()->findItems("c.grap", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            dialog.List()->setCurrentItem(found.front());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(station::ui::IDOK)), Qt::LeftButton);
        });
        // A right press on an empty spot of the second window, then the entries clicked in the menu.
        ClickThroughWindow(*second->View(), Qt::RightButton, QPoint(40, 40));
        QMenu* menu = nullptr;
        for (const QString& text : c.menuPath) {
            QMenu* const above = menu;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu != above && menu->isVisible();
            }, 5000)) << text.toStdString();
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == text)
                    action = a;
            ASSERT_NE(action, nullptr) << text.toStdString();
            ASSERT_TRUE(action->isEnabled()) << text.toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        ASSERT_TRUE(WaitForPendingPaints(*frame));

        EXPECT_EQ(frame->ActiveChildFrame(), second);
        EXPECT_EQ(first->View()->GetDocument().GetTitle(), "d.grap") << "the first window is unchanged";
        EXPECT_EQ(second->View()->GetDocument().GetTitle(), c.secondShows.empty() ? "e.grap" : c.secondShows);
        EXPECT_TRUE(marked(first)) << "the first window is not painted again";
        EXPECT_EQ(marked(second), !c.repaints);
        EXPECT_EQ(first->View()->m_zoomSelecting, 0);
        EXPECT_EQ(second->View()->m_zoomSelecting, c.zoomSelects ? 1 : 0);
        EXPECT_EQ(first->geometry(), firstPlace);
        EXPECT_EQ(second->geometry() != secondPlace, c.moves);
        if (c.menuPath.front() == "底图浏览") {
            EXPECT_EQ(script.Left(), 0u);
            const QRect over(second->mapToGlobal(QPoint(0, 0)), second->size());
            EXPECT_TRUE(over.contains(dialogPlace.center())) << "the dialog lies over the second window";
        }
        EXPECT_TRUE(s.boxes.lines.empty());
    }
}

// Any press in an inactive picture window makes it the active one: the middle button, and the
// right button on an empty spot and on an object (the second window's hot spot).
TEST(PelmonBStart, AnyPressActivatesItsPictureWindow)
{
    Project p;
    auto spot = std::make_shared<CHot>();
    spot->typeCode = graphics::type_code::CHot;
    spot->shapeRect = spot->position = {0, 0, 1000, 800};
    p.Picture("b.grap", {spot});
    p.Layout(std::string(kHead) + kTwoQuarters);
    Started s(p);
    ASSERT_TRUE(s.ran);
    CMainFrame* frame = s.app.MainFrame();
    const std::vector<CChildFrame*> windows = frame->ChildFrames();
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const std::vector<std::pair<Qt::MouseButton, CChildFrame*>> presses = {
        {Qt::MiddleButton, windows[1]}, {Qt::MiddleButton, windows[0]},
        {Qt::RightButton, windows[1]}, {Qt::RightButton, windows[0]}};
    for (const auto& [button, window] : presses) {
        ClickThroughWindow(*window->View(), button, QPoint(30, 30));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        EXPECT_EQ(frame->ActiveChildFrame(), window) << button << " " << window->View()->m_pictureName;
    }
}

TEST(PelmonBStart, PrintsTheActivePicture)
{
    Project p;
    p.Layout("Total=6\n辅助菜单坐标=0,900\na.grap\n");
    Started s(p);
    ASSERT_TRUE(s.ran);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path pdf = p.session.dir() / "print.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    s.app.MainFrame()->MdiArea()->setActiveSubWindow(s.app.MainFrame()->ChildFrames().front());
    ASSERT_TRUE(s.app.PrintActivePicture(printer));
    EXPECT_GT(std::filesystem::file_size(pdf), 100u);
}

} // namespace

// The application wires every picture view to the station: a view opens its pop-up action windows
// through the opener the application gave it, and a text for other programs reaches "GraphName".
TEST(PelmonBStart, ViewsOpenActionWindowsAndWriteTheGraphName)
{
    Project p;
    p.Layout("Total=6\na.grap\n");
    Started s(p);
    ASSERT_TRUE(s.ran);
    CMainFrame* frame = s.app.MainFrame();
    ASSERT_EQ(frame->PictureViews().size(), 1u);
    CPelmonBView* view = frame->PictureViews().front();
    EXPECT_TRUE(view->OpenActionWindow(view->MakeActionWindowRequest(CRect{10, 10, 110, 60}, "w.wnd", 3)));
    EXPECT_EQ(view->m_popupCount, 1);

    view->Shell().Frame().WriteGraphName("报警确认");
    const auto area = s.app.Areas().graphName.bytes();
    ASSERT_FALSE(area.empty());
    const std::string gbk = utf8ToGbk("报警确认");
    EXPECT_EQ(std::string(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(gbk.size())), gbk);
    EXPECT_EQ(area[gbk.size()], 0);
}
