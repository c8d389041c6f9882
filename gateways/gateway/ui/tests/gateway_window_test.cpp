// Gateway's frame offscreen through its widgets, and the exchange start-up of its view: the
// messages of a missing database, a missing line and missing lists, and the binding.
#include "gateway_fixture.h"

#include "gateways/gateway/ui/about_dlg.h"
#include "gateways/gateway/ui/gateway_app.h"
#include "gateways/gateway/ui/ui_text.h"
#include "platform/file/file.h"
#include "sample_plant/turbine_slave/turbine_slave.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace dcs;
using namespace dcs::gateway;
using namespace dcs::gatewaytest;
using namespace std::chrono_literals;

// Runs Gateway's frame and the start-up of its view inside the test process, with two recording
// logs and a beep counter in place of what an operator would see and hear. Each view test lays out
// its files and DCS_COM1 first, then calls OnInitialUpdate and checks the state, the messages and
// the tables. Together they pin the order of the start-up: the point database, then the line, then
// the lists. Only a failing database stops the view; a missing line or missing lists are each told
// in one message.
class GatewayWindow : public GatewayFixture {
protected:
    RecordingLog log;
    RecordingLog lines;
    int beeps = 0;

    // The beep callback counts in this fixture and the view is given both of its logs, so a view
    // must not outlive the test that made it.
    std::unique_ptr<CGatewayView> view()
    {
        auto v = std::make_unique<CGatewayView>(log, lines);
        v->setBeep([this] { ++beeps; });
        return v;
    }
};

namespace {

QStringList menuTexts(QMenu* menu)
{
    // A separator becomes "-", so one list comparison checks the texts, their order and the
    // grouping.
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}

} // namespace

TEST_F(GatewayWindow, FrameTextsAndItsMinimizedStart)
{
    CGatewayApp app(log, lines);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_EQ(frame->windowTitle(), "无标题 - Gateway");

    const QList<QAction*> popups = frame->menuBar()->actions();
    // An ASSERT, because the loop below indexes the popups by position.
    ASSERT_EQ(popups.size(), 4);
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"文件(&F)", {"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "保存(&S)\tCtrl+S", "另存为(&A)...", "-", "退出(&X)"}},
        {"编辑(&E)", {"撤消(&U)\tCtrl+Z", "-", "剪切(&T)\tCtrl+X", "复制(&C)\tCtrl+C", "粘贴(&P)\tCtrl+V"}},
        {"查看(&V)", {"工具栏(&T)", "状态栏(&S)"}},
        {"帮助(&H)", {"关于 Gateway(&A)..."}},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popups[i]->text(), menus[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(menuTexts(popups[i]->menu()), menus[static_cast<std::size_t>(i)].second);
    }
    // Separators are actions too: eight buttons and two separators make ten.
    EXPECT_EQ(frame->ToolBar()->actions().size(), 10);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "就绪");
    for (const char* indicator : {"CAP", "NUM", "SCRL"})
        EXPECT_NE(frame->statusBar()->findChild<QLabel*>(QString("indicator") + indicator), nullptr);

    CAboutDlg about(frame);
    EXPECT_EQ(about.windowTitle(), "关于 Gateway");
    EXPECT_EQ(about.findChild<QLabel*>("versionLabel")->text(), "Gateway 1.0 版");
    EXPECT_EQ(about.findChild<QPushButton*>("IDOK")->text(), "确定");
}

TEST_F(GatewayWindow, TheViewTogglesBarsAndKeepsFourRecentFiles)
{
    CGatewayApp app(log, lines);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    // The frame starts minimized, and a child's isVisible also depends on its window being shown,
    // so the window is brought up before the status bar is judged.
    frame->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    frame->Action(cmd::kViewStatusBar)->trigger();
    EXPECT_FALSE(frame->statusBar()->isVisible());
    frame->Action(cmd::kViewStatusBar)->trigger();
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_FALSE(frame->Action(cmd::kEditCut)->isEnabled()) << "the empty document has nothing to cut";

    // Five files go into a list that holds four, so the size checked below shows that the list is
    // capped.
    for (const char* f : {"a", "b", "c", "d", "e"}) {
        const auto file = m_home / f;
        writeFileAtomic(file, std::string_view("x"));
        frame->Recent().Add(file);
    }
    EXPECT_EQ(frame->Recent().files().size(), 4u);
    std::string error;
    ASSERT_TRUE(frame->Document().OnOpenDocument(m_home / "e", error)) << error;
    // The document is opened directly and not through the frame's command, so the title is
    // refreshed here.
    frame->UpdateTitle();
    EXPECT_EQ(frame->windowTitle(), "e - Gateway");
}

TEST_F(GatewayWindow, WithoutAReadablePointDatabaseNothingElseRuns)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged file" : "no file");
        if (damaged) {
            std::filesystem::create_directories(pointDatabasePath(m_home).parent_path());
            writeFileAtomic(pointDatabasePath(m_home), std::string_view("\x01\x02\x03", 3));
        }
        // Both passes share the fixture's log and counter; without the reset the second would find
        // two messages and two beeps.
        log.shown.clear();
        beeps = 0;
        auto v = view();
        EXPECT_EQ(v->OnInitialUpdate(), CGatewayView::State::Stopped);
        EXPECT_EQ(beeps, 1);
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0], (Message{"不能打开系统数据库!", "警告", MessageKind::Warning}));
        EXPECT_FALSE(v->lineOpen());
    }
}

TEST_F(GatewayWindow, AMissingLineShowsComErrorAndReadsNoLists)
{
    // Database and lists are both in order, so the line is the one thing missing.
    writeDatabase();
    writeConfig();
    ::setenv("DCS_COM1", (m_home / "no-such-line").c_str(), 1);
    auto v = view();
    // Unlike a missing database, a missing line leaves the view running.
    EXPECT_EQ(v->OnInitialUpdate(), CGatewayView::State::Running);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "com error");
    EXPECT_FALSE(v->lineOpen());
    // The lists do exist on disk; a count of 0 shows that they were not read.
    EXPECT_EQ(v->tables()[TableKind::AM].count, 0);
}

TEST_F(GatewayWindow, TheListsAreReadAndBoundOnceTheLineIsOpen)
{
    writeDatabase();
    writeConfig();
    // Declared before the view, so the pseudo-terminal is there when the line is opened and
    // outlasts the view.
    turbineslave::TurbineSlave slave(7);
    ::setenv("DCS_COM1", slave.device().c_str(), 1);
    auto v = view();
    EXPECT_EQ(v->OnInitialUpdate(), CGatewayView::State::Running);
    EXPECT_TRUE(log.shown.empty());
    EXPECT_TRUE(v->lineOpen());
    const ExchangeTables& t = v->tables();
    EXPECT_EQ(t.settings.slave, 7);
    EXPECT_EQ(t[TableKind::AM].entries[0].pointNumber, 11);
    EXPECT_EQ(t[TableKind::AM].entries[1].pointNumber, 12);
    EXPECT_EQ(t[TableKind::TC].entries[0].pointNumber, 41);
    // An unbound name is reported as a line and not as a message, which is why log stays empty
    // above.
    ASSERT_EQ(lines.shown.size(), 1u);
    EXPECT_EQ(lines.shown[0].text, "Gateway: AM NOPE names no point; it takes no part in the exchange");
}

TEST_F(GatewayWindow, MissingListsAreSaid)
{
    writeDatabase();
    // The line has to open here: without it the start-up would say "com error" and not get as far
    // as the lists.
    turbineslave::TurbineSlave slave(7);
    ::setenv("DCS_COM1", slave.device().c_str(), 1);
    auto v = view();
    v->OnInitialUpdate();
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "找不到数据交换配置文件");
}
