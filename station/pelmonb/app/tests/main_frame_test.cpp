// PelmonB's frame with picture windows whose views are plain widgets named after their pictures:
// the frame's style and class, tile and cascade, always on top with its re-activation and its end
// on close, the maximised placement, menu 132, and "NR77" / "MR77" through the window class.
#include "station/pelmonb/app/child_frame.h"
#include "station/pelmonb/app/main_frame.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "station/pelmonb/ui/testing/message_log.h"
#include "platform/ipc/window_socket.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::station::pelmonb;

namespace {

using NoLog = station::pelmonb::test::MessageLog;

struct FrameFixture : ::testing::Test {
    ipctest::ScratchSession session;
    PelmonStation station;
    NoLog boxes, lines;
    PelmonShell shell{station, boxes, session.dir() / "empty"};
    PelmonAreas areas;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> shown;    // views asked to show the requested picture
    std::vector<std::string> blinking; // views asked to redraw their blinking objects

    void SetUp() override
    {
        shell.layout.pictureWidth = 1024;
        shell.layout.menuTop = 900;
        frame = std::make_unique<CMainFrame>(shell, areas, lines);
        frame->SetScreenSize(1280, 1024);
        CMainFrame::ViewHooks hooks;
        hooks.pictureName = [](const CChildFrame& c) { return c.ViewWidget()->objectName().toStdString(); };
        hooks.isMenuView = [](const CChildFrame& c) { return c.ViewWidget()->objectName().contains("辅助菜单"); };
        hooks.showRequestedPicture = [this](CChildFrame& c) { shown.push_back(frame->PictureName(c)); };
        hooks.invalidateBlinkingObjects = [this](CChildFrame& c) { blinking.push_back(frame->PictureName(c)); };
        frame->SetViewHooks(hooks);
        frame->setGeometry(0, 0, 2 * 1280, 1024);
        frame->show();
    }

    CChildFrame* Open(const char* picture, QRect place = QRect(10, 10, 300, 200))
    {
        auto* child = new CChildFrame(*frame);
        auto* view = new QWidget;
        view->setObjectName(QString::fromUtf8(picture));
        child->SetView(nullptr, view);
        frame->MdiArea()->addSubWindow(child);
        if (QString::fromUtf8(picture).contains("辅助菜单"))
            child->RemoveCaption();
        child->setGeometry(place);
        child->show();
        frame->SetOpenPictureCount(frame->OpenPictureCount() + 1);
        return child;
    }
};

TEST_F(FrameFixture, BorderlessWithoutMenuBarAndPublished)
{
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->menuWidget(), nullptr);
    // Without a user table nothing is loaded and no scan runs (and no message says so).
    ASSERT_TRUE(frame->OnCreate());
    EXPECT_FALSE(frame->ScanRunning());
    EXPECT_TRUE(boxes.lines.empty());
    EXPECT_EQ(ipc::findProgramWindow(kApplicationName), std::string(kMainWindowClass));
    EXPECT_EQ(frame->OnGraph(1, 2), 0);
    // A second frame cannot take the class.
    PelmonShell otherShell{station, boxes, session.dir() / "empty"};
    CMainFrame second(otherShell, areas, lines);
    EXPECT_FALSE(second.OnCreate());
}

TEST_F(FrameFixture, ChildWindowStyle)
{
    CChildFrame* child = Open("a.grap");
    const Qt::WindowFlags f = child->windowFlags();
    EXPECT_TRUE(f & Qt::WindowTitleHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    QStringList entries;
    for (QAction* a : child->systemMenu()->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{"&Move", "&Close"}));
    CChildFrame* menu = Open("辅助菜单.grap");
    EXPECT_TRUE(menu->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(menu->HasCaption());
}

TEST_F(FrameFixture, TileAndCascadePassOverTheMenuWindow)
{
    CChildFrame* a = Open("a.grap");
    CChildFrame* menu = Open("辅助菜单.grap", QRect(0, 900, 1280, 124));
    CChildFrame* b = Open("b.grap");
    frame->OnWindowTile();
    // Three open, one the menu: half the width each, the full picture-area height.
    EXPECT_EQ(a->geometry(), QRect(0, 0, 640, 900));
    EXPECT_EQ(b->geometry(), QRect(640, 0, 640, 900));
    EXPECT_EQ(menu->geometry(), QRect(0, 900, 1280, 124));
    frame->OnWindowCascade();
    // n = 3: the first at (0, 0); the second (n = i + 2) at (25, 25); two thirds of W by h.
    EXPECT_EQ(a->geometry(), QRect(0, 0, 853, 600));
    EXPECT_EQ(b->geometry(), QRect(25, 25, 853, 600));
    EXPECT_EQ(menu->geometry(), QRect(0, 900, 1280, 124));
}

TEST_F(FrameFixture, MaximisePlacesTheWindowAboveOrOnTheMenuRow)
{
    CChildFrame* menu = Open("辅助菜单.grap", QRect(0, 900, 1280, 124));
    CChildFrame* a = Open("a.grap");
    menu->showMaximized();
    EXPECT_EQ(menu->geometry(), QRect(0, 900, 1021, 900));
    a->showMaximized();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 1021, 900));
}

TEST_F(FrameFixture, AlwaysOnTopKeepsTheWindowActiveUntilItCloses)
{
    CChildFrame* a = Open("a.grap");
    CChildFrame* b = Open("b.grap");
    frame->MdiArea()->setActiveSubWindow(a);
    frame->OnAlwaysOnTop();
    EXPECT_TRUE(frame->IsAlwaysOnTop());
    EXPECT_EQ(frame->KeptInFrontFrame(), a);
    EXPECT_TRUE(a->KeptInFront());
    // Another window takes the activation: the kept one takes it back.
    frame->MdiArea()->setActiveSubWindow(b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->ActiveChildFrame() == a; }, 5000));
    // Chosen again on the same window: off.
    frame->OnAlwaysOnTop();
    EXPECT_FALSE(frame->IsAlwaysOnTop());
    frame->MdiArea()->setActiveSubWindow(b);
    QTest::qWait(50);
    EXPECT_EQ(frame->ActiveChildFrame(), b);
    // On again for b, then b closes: the state ends for all windows.
    frame->OnAlwaysOnTop();
    ASSERT_TRUE(frame->IsAlwaysOnTop());
    b->close();
    EXPECT_FALSE(frame->IsAlwaysOnTop());
    EXPECT_EQ(frame->KeptInFrontFrame(), nullptr);
}

TEST_F(FrameFixture, PopupMenuTexts)
{
    std::unique_ptr<QMenu> menu(frame->CreatePopupMenu(nullptr));
    QStringList top, window, zoom;
    const auto entry = [](QAction* a) {
        return a->isSeparator() ? QString("-") : a->menu() ? a->text() : a->text() + "=" + QString::number(a->data().toInt());
    };
    for (QAction* a : menu->actions()) {
        top << entry(a);
        if (a->menu())
            for (QAction* w : a->menu()->actions())
                (a->text() == "窗口" ? window : zoom) << entry(w);
    }
    EXPECT_EQ(top, (QStringList{"上一页=32786", "下一页=32787", "局部放大", "窗口", "-", "底图浏览=32774", "画面刷新=32775",
                                "-", "启动=32776", "报警=32777", "自检=32778", "趋势=32779", "数据库=32780",
                                "DOVO图=32781"}));
    EXPECT_EQ(zoom, (QStringList{"放大=32782", "恢复=32783"}));
    EXPECT_EQ(window, (QStringList{"新建(&N)=57600", "层叠(&C)=57650", "平铺(&T)=57651", "恢复(&R)=32784",
                                   "总在最前方(&T)=32785"}));
}

TEST_F(FrameFixture, CommandsGoToTheViewThenTheFrameThenTheApplication)
{
    std::vector<int> viewTook, appTook;
    CMainFrame::ViewHooks hooks;
    hooks.command = [&](CChildFrame&, int id) {
        if (id != static_cast<int>(PopupCommand::NextPage))
            return false;
        viewTook.push_back(id);
        return true;
    };
    frame->SetViewHooks(hooks);
    frame->SetApplicationCommands([&](int id) {
        appTook.push_back(id);
        return id == static_cast<int>(PopupCommand::WindowNew);
    });
    Open("a.grap");
    EXPECT_TRUE(frame->OnCommand(static_cast<int>(PopupCommand::NextPage)));
    EXPECT_TRUE(frame->OnCommand(static_cast<int>(PopupCommand::AlwaysOnTop)));
    EXPECT_TRUE(frame->OnCommand(static_cast<int>(PopupCommand::WindowNew)));
    EXPECT_FALSE(frame->OnCommand(12345));
    EXPECT_EQ(viewTook, std::vector<int>{32787});
    EXPECT_EQ(appTook, (std::vector<int>{57600, 12345}));
    EXPECT_TRUE(frame->IsAlwaysOnTop());
}

TEST_F(FrameFixture, ShowPictureAndAcknowledgeMessages)
{
    ASSERT_TRUE(frame->OnCreate());
    CChildFrame* a = Open("a.grap");
    CChildFrame* b = Open("b.grap");
    const std::string cls(kMainWindowClass);
    const auto nr77 = [&](const std::string& name) {
        return ipc::postMessage(cls, ipc::WindowMessage{std::string(ipc::kCopyData), 0, ipc::copyDataTag("NR77"),
                                                        Bytes(name.begin(), name.end())});
    };
    // No picture window had the focus yet: nothing is shown.
    ASSERT_TRUE(nr77("first.grap"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.requestedPictureName == "first.grap"; }, 10000));
    QTest::qWait(20);
    EXPECT_TRUE(shown.empty());
    // With a last-focused window: it alone shows it, once, whichever window is active.
    frame->SetLastFocused(a);
    frame->MdiArea()->setActiveSubWindow(b);
    ASSERT_TRUE(nr77("second.grap"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, 10000));
    EXPECT_EQ(shown, std::vector<std::string>{"a.grap"});
    EXPECT_EQ(station.requestedPictureName, "second.grap");

    // "MR77" in mode 0 on a point that does not exist: the active view still redraws its blinking
    // objects.
    Bytes mr77(21, '0');
    storeLE<std::int32_t>(mr77.data() + 7, 0);
    storeLE<std::int32_t>(mr77.data() + 11, 1);
    storeLE<std::int16_t>(mr77.data() + 15, 0);
    storeLE<std::int16_t>(mr77.data() + 17, 1);
    frame->MdiArea()->setActiveSubWindow(b);
    ASSERT_TRUE(ipc::postMessage(cls, ipc::WindowMessage{std::string(ipc::kCopyData), 0, ipc::copyDataTag("MR77"), mr77}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !blinking.empty(); }, 10000));
    EXPECT_EQ(blinking, std::vector<std::string>{frame->PictureName(*frame->ActiveChildFrame())});
}

} // namespace
