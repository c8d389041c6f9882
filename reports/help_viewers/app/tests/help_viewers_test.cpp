// The help viewers offscreen: TabuloHelp's answer to broadcasts of "GetHTMLHelp", Vorbel's topic
// from "HelpID" at each activation, the second starts, and the texts of menus and about boxes.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"
#include "platform/ui/programs.h"
#include "reports/help_viewers/app/help_about_dlg.h"
#include "reports/help_viewers/app/tabulo_help_frame.h"
#include "reports/help_viewers/app/vorbel_frame.h"
#include "reports/help_viewers/core/help_topics.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace dcs;
using namespace dcs::help_viewers;

namespace {

// Runs both viewers inside the test process, on a scratch session with small page files. The tests
// send broadcasts and activations as other programs would, then let Qt's event loop run until the
// help window's source names the expected page. KeptLog collects messages instead of showing them,
// so a test can require silence or read the text. HelpFolder stands first in each test, because
// the viewers need its session and programs folder from their start to their end.
class KeptLog : public Log {
public:
    std::vector<Message> messages;
    void Show(const Message& m) override { messages.push_back(m); }
};

// A programs folder of its own with two help files (folders) holding a few pages each.
struct HelpFolder {
    // The order of these members matters: home is derived from the session's folder and programs
    // from home, and they are destroyed in reverse.
    ipctest::ScratchSession session;
    std::filesystem::path home = session.dir() / "home";
    ui::ScopedProgramsFolder programs{home};
    HelpFolder()
    {
        // The page of topic 11 is not among these, and the missing-page step below relies on that.
        for (const char* page : {"index.htm", "报表管理系统软件菜单详解.htm", "报表管理菜单.htm"})
            write("TabuloHelp.chm", page);
        for (const char* page : {"欢迎使用系统数据库组态软件.htm", "删除工程师站.htm", "单点查询.htm", "开入量.htm"})
            write("KR7700系统数据库组态软件帮助.chm", page);
    }
    void write(const char* folder, const char* page)
    {
        // The first page creates the folder; for later pages the call finds it there and changes
        // nothing.
        std::filesystem::create_directories(home / folder);
        std::ofstream(home / folder / page) << "<html><body><h1>" << page << "</h1></body></html>";
    }
};

// Reduces the shown address to its file name, so that comparisons don't depend on the scratch
// path. Without a help window the result is empty, which matches no page and keeps a wait going.
std::string shownPage(QTextBrowser* help)
{
    return help ? std::filesystem::path(help->source().toLocalFile().toStdString()).filename().string() : std::string();
}

// Follows one running viewer through valid topics, topics out of range, two requests in a row, a
// missing page and a second start.
TEST(TabuloHelp, BroadcastTopicsOpenTheirPages)
{
    HelpFolder folder;
    KeptLog log;
    tabulo_help::CTabuloHelpApp viewer(log);
    ASSERT_TRUE(viewer.InitInstance());
    auto* frame = viewer.MainFrame();
    EXPECT_FALSE(frame->isVisible());
    // Publishing the window class in OnCreate also leaves its name in the registry, read back
    // here.
    EXPECT_EQ(registry::profileString("Local KR7700 DCS", "TabuloHelp", "Initialization", "ClassName", ""),
              "TabuloHelpMainFrame");

    // The third field is the lParam from which the viewer takes the topic.
    auto broadcast = [](std::int64_t topic) {
        EXPECT_GE(ipc::broadcastMessage({"GetHTMLHelp", 0, topic, {}}), 1);
    };
    broadcast(5);
    // The message is handled in this thread's event loop, so the test has to keep that loop
    // running while it waits. Topic 5 is the table's entry 4, as these topics count from 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(frame->LastHelp()) == "报表管理系统软件菜单详解.htm"; }, 10000));
    EXPECT_TRUE(frame->LastHelp()->isVisible());
    EXPECT_EQ(frame->LastHelp()->windowTitle(), QString::fromUtf8("报表管理系统帮助"));
    EXPECT_FALSE(frame->isVisible());
    // These lie outside 1 to 37, so the path is the bare prefix and index.htm appears.
    for (const std::int64_t topic : {0, 38, -1}) {
        // Topic 3 moves the window off index.htm first; otherwise the second and third pass would
        // succeed on the page left by the pass before.
        broadcast(3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(frame->LastHelp()) == "报表管理菜单.htm"; }, 10000));
        broadcast(topic);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(frame->LastHelp()) == "index.htm"; }, 10000)) << topic;
    }
    // Two in a row: both shown in turn, the viewer runs on.
    broadcast(5);
    broadcast(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(frame->LastHelp()) == "报表管理菜单.htm"; }, 10000));
    // The wait above sees only the last page; the history entry before it proves that topic 5 was
    // shown too and not skipped.
    EXPECT_EQ(std::filesystem::path(frame->LastHelp()->historyUrl(-1).toLocalFile().toStdString()).filename(),
              "报表管理系统软件菜单详解.htm");
    EXPECT_TRUE(log.messages.empty());

    // A page that is missing: the platform's message tells why no help came.
    const QPointer<QTextBrowser> help = frame->LastHelp();
    broadcast(11);
    // The wait is on the log, as no new page will appear to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.messages.empty(); }, 10000));
    EXPECT_NE(log.messages[0].text.find("查找帮助主题.htm"), std::string::npos);
    EXPECT_EQ(viewer.MainFrame(), frame);

    // A second start leaves the first hidden and ends.
    KeptLog secondLog;
    // The second application object is in the same process, yet it finds the first through its
    // published class, just as a separate program would.
    tabulo_help::CTabuloHelpApp second(secondLog);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.MainFrame(), nullptr);
    // Gives the activation time to be handled, so that a frame wrongly shown by it would be
    // noticed.
    QTest::qWait(50);
    EXPECT_FALSE(frame->isVisible());
    // The QPointer is null if the window has been destroyed in the meantime.
    if (help)
        help->close();
}

// Returns void because ASSERT_TRUE may be used only in functions that do.
void setHelpId(const registry::Value& value)
{
    ASSERT_TRUE(registry::Key::create(registry::Hive::CurrentUser, kHelpIdKey)->set(kHelpIdValue, value));
}

// Checks that the registry value is read anew at each activation, in each form it can be stored
// in.
TEST(Vorbel, EachActivationOpensTheTopicHelpIdNames)
{
    HelpFolder folder;
    KeptLog log;
    vorbel::CVorbelApp viewer(log);
    ASSERT_TRUE(viewer.InitInstance());
    auto* frame = viewer.MainFrame();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->windowFlags() & Qt::Tool) << "no task-bar entry";
    EXPECT_EQ(frame->LastHelp(), nullptr) << "nothing before the first activation";

    struct Case {
        const char* what;
        std::optional<registry::Value> value;
        const char* page;
    };
    // The topic is the first byte plus ten times the second. Bytes 3, 1 give 3 + 10 = 13, and 4, 2
    // give 4 + 20 = 24 with the later bytes ignored. The integer 25 is one past the last topic and
    // falls back to topic 0, as does a missing value.
    const Case cases[] = {
        {"integer 13", std::uint32_t{13}, "删除工程师站.htm"},
        {"bytes 3, 1", registry::Binary{3, 1}, "删除工程师站.htm"},
        {"25", std::uint32_t{25}, "欢迎使用系统数据库组态软件.htm"},
        {"12 bytes", registry::Binary{4, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}, "单点查询.htm"},
        {"string of byte 7", std::string("\x07"), "开入量.htm"},
        {"missing key", std::nullopt, "欢迎使用系统数据库组态软件.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a value the entry is removed, so that the one from the case before can't answer
        // for it.
        if (c.value)
            setHelpId(*c.value);
        else
            registry::Key::create(registry::Hive::CurrentUser, kHelpIdKey)->remove(kHelpIdValue);
        // The frame away from its last page first, so that each case shows its own.
        frame->LastHelp() ? frame->LastHelp()->setSource(QUrl()) : void();
        // Sends the running frame the activation that a later start would send, without building a
        // second application object.
        ASSERT_TRUE(ipc::activateExisting("VorbelMainFrame", ipc::ShowMode::Hidden));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(frame->LastHelp()) == c.page; }, 10000))
            << shownPage(frame->LastHelp());
        EXPECT_FALSE(frame->isVisible());
    }

    // A second start: it ends, and the running one opens what "HelpID" names now.
    setHelpId(std::uint32_t{24});
    // InitInstance returns as soon as the first copy is activated; the page opens later, in the
    // event loop, hence the wait.
    KeptLog secondLog;
    vorbel::CVorbelApp second(secondLog);
    EXPECT_FALSE(second.InitInstance());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(frame->LastHelp()) == "单点查询.htm"; }, 10000));
    EXPECT_EQ(frame->LastHelp()->windowTitle(), QString::fromUtf8("KR7700系统数据库组态软件帮助"));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(log.messages.empty());
    frame->LastHelp()->close();

    // "MsgCallHelp" is answered and changes nothing.
    EXPECT_EQ(frame->OnMsgCallHelp(0, 0), 0);
}

// Flattens the bar into one list: popup titles as they are, their items indented by two spaces,
// separators as "-". Each entry of the bar must have a popup, since its menu is used unchecked.
QStringList menuTexts(QMenuBar* bar)
{
    QStringList out;
    for (QAction* top : bar->actions()) {
        out << top->text();
        for (QAction* a : top->menu()->actions()) {
            // As the menu shows it: a key after a tab in the text, else the action's key.
            const bool keyBeside = !a->text().contains('\t') && !a->shortcut().isEmpty();
            // The key is added after a tab only when the text has none, so no key appears twice.
            out << (a->isSeparator() ? "-" : "  " + a->text() + (keyBeside ? "\t" + a->shortcut().toString() : ""));
        }
    }
    return out;
}

TEST(HelpViewerWindows, MenusToolBarStatusBarAndAboutBoxes)
{
    HelpFolder folder;
    KeptLog log;
    tabulo_help::CTabuloHelpApp tabulo(log);
    ASSERT_TRUE(tabulo.InitInstance());
    EXPECT_EQ(menuTexts(tabulo.MainFrame()->menuBar()),
              (QStringList{"文件(&F)", "  新建(&N)\tCtrl+N", "  打开(&O)...\tCtrl+O", "  保存(&S)\tCtrl+S", "  另存为(&A)...", "-",
                           "  退出(&X)", "编辑(&E)", "  撤消(&U)\tCtrl+Z", "-", "  剪切(&T)\tCtrl+X", "  复制(&C)\tCtrl+C",
                           "  粘贴(&P)\tCtrl+V", "查看(&V)", "  工具栏(&T)", "  状态栏(&S)", "帮助(&H)",
                           "  关于 TabuloHelp(&A)..."}));
    // Eight commands and two separators.
    EXPECT_EQ(tabulo.MainFrame()->ToolBar()->actions().size(), 10);
    EXPECT_NE(tabulo.MainFrame()->statusBar()->findChild<QWidget*>("indicatorCAP"), nullptr);

    // Both viewers can run side by side, because each looks for a running copy under its own name.
    vorbel::CVorbelApp vorbel(log);
    ASSERT_TRUE(vorbel.InitInstance());
    EXPECT_EQ(menuTexts(vorbel.MainFrame()->menuBar()),
              (QStringList{"文件(&F)", "  退出(&X)", "编辑(&E)", "  撤消(&U)\tCtrl+Z", "-", "  剪切(&T)\tCtrl+X",
                           "  复制(&C)\tCtrl+C", "  粘贴(&P)\tCtrl+V", "帮助(&H)", "  关于 Vorbel(&A)..."}));

    const std::pair<QString, QString> about[] = {{"关于 TabuloHelp", "TabuloHelp 1.0 版"}, {"关于 Vorbel", "Vorbel 1.0 版"}};
    for (const auto& [caption, version] : about) {
        CHelpAboutDlg box(caption, version);
        EXPECT_EQ(box.windowTitle(), caption);
        EXPECT_EQ(box.findChild<QLabel*>("versionLabel")->text(), version);
        EXPECT_EQ(box.findChild<QPushButton*>("IDOK")->text(), QString("确定"));
    }
    EXPECT_TRUE(log.messages.empty());
}

} // namespace
