// qv_xdb's frame offscreen: its texts, the start-up checks, timer 1 (servers, icon, minimized),
// the icon's presses, serial blocks to the launcher, and closing with No and with Yes.
#include "qv_xdb_fixture.h"

#include "gateways/qv_xdb/ui/about_dlg.h"
#include "gateways/qv_xdb/ui/qv_xdb_app.h"
#include "gateways/qv_xdb/ui/ui_text.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/window_socket.h"
#include "protocol/launcher_write_list.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace dcs;
using namespace dcs::qvxdb;
using namespace dcs::qvxdbtest;
using namespace std::chrono_literals;

namespace {

// Runs whole start-ups of the gateway inside the test process and watches them from outside. The
// fixture class writes Gateway.ini and starts the application with a tray shell that only records
// its calls; boxes, lines and tray then hold what the program reported. A test has to put the
// database and the launcher endpoint in place before start(), unless their lack is what it checks.
// Servers, icon changes and posted blocks appear only while events are processed, so the tests
// poll for them with a time limit instead of looking once.
struct FakeShell : ui::TrayShell {
    std::vector<std::pair<Call, ui::TrayIconRecord>>* seen;
    explicit FakeShell(std::vector<std::pair<Call, ui::TrayIconRecord>>* s) : seen(s) {}
    bool notify(Call call, const ui::TrayIconRecord& record) override
    {
        seen->emplace_back(call, record);
        return true;
    }
};

// A port nobody listens on now.
std::uint16_t freePort()
{
    // Port 0 lets the system pick an unused port. The listener ends with this function, which
    // leaves the number free for the gateway to listen on.
    TcpListener l = TcpListener::listen(0, kLoopback);
    return l.localPort();
}

} // namespace

class QvXdbWindowTest : public QvXdbFixture {
protected:
    // Starts the program's start-up with a launcher of the test and two server slots.
    bool start()
    {
        // The ports are picked for each start and written to Gateway.ini before InitInstance runs,
        // so tests can connect to exactly the servers this start opens.
        port1 = freePort();
        port2 = freePort();
        writeFile("Gateway.ini", "[GWServSock]\r\nIP=127.0.0.1\r\nPORT=" + std::to_string(port1) +
                                     "\r\nIP2=127.0.0.1\r\nPORT2=" + std::to_string(port2) +
                                     "\r\n[Broadcast]\r\nBCtoOSTimer=200\r\n");
        FrameOptions options;
        // The shell belongs to the options and moves into the application with them, while the
        // records stay in the fixture's tray and can be read after the icon is gone.
        options.trayShell = std::make_unique<FakeShell>(&tray);
        options.broadcastPort = 0;
        return app.InitInstance(std::move(options));
    }
    // Dereferences without a check, so tests use it only after start() has returned true.
    CMainFrame& frame() { return *app.MainFrame(); }
    // False until the frame has made its server, which happens some time after start() returns;
    // hence the callers wait on it.
    bool served() { return app.MainFrame()->Server() != nullptr; }

    // Members are built in this order and destroyed in reverse. The logs and tray must stay above
    // app, which is given the logs by reference and whose shell writes to tray through a plain
    // pointer.
    RecordingLog boxes, lines;
    // Before the program, which reports to it until it ends.
    std::vector<std::pair<ui::TrayShell::Call, ui::TrayIconRecord>> tray;
    CQv_xdbApp app{boxes, lines};
    std::uint16_t port1 = 0, port2 = 0;
};


TEST_F(QvXdbWindowTest, TextsOfTheFrameTheAboutBoxAndTheQuestion)
{
    writeDatabase();
    // Has to exist before start(): without a launcher InitInstance shows a message and returns
    // false.
    ipctest::LauncherEndpoint launcher;
    ASSERT_TRUE(start());
    EXPECT_EQ(frame().windowTitle(), "qv_GateWay");
    struct Row {
        int id;
        const char* text;
    };
    for (const Row r : {Row{kCmdExit, "退出(&X)"}, Row{kCmdAbout, "关于 qv_xdb(&A)..."}}) {
        ASSERT_NE(frame().Action(r.id), nullptr);
        EXPECT_EQ(frame().Action(r.id)->text(), QString::fromUtf8(r.text));
    }
    QStringList menus;
    for (QAction* a : frame().menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"文件(&F)", "帮助(&H)"}));
    EXPECT_TRUE(frame().findChildren<QToolBar*>().isEmpty()) << "no tool bar";

    const auto about = makeAboutDlg();
    EXPECT_EQ(about->windowTitle(), "关于 qv_xdb");
    // Labels without text are skipped, so the comparison covers just the wording of the box.
    QStringList labels;
    for (const QLabel* l : about->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            labels << l->text();
    EXPECT_EQ(labels, QStringList{"qv_xdb 1.0 版"});
    ASSERT_EQ(about->findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(about->findChild<QPushButton*>()->text(), "确定");
    EXPECT_EQ(QText(kCloseQuestion), "关闭qv_GateWay将导致外部数据无法正常读写，是否继续？");
    EXPECT_EQ(QText(kNoLauncherText), "请先启动Kr7700 Ignivo");
    EXPECT_EQ(QText(kNoDatabaseText), "读系统数据库错误,GATEWAY将不能正常工作!");
}

TEST_F(QvXdbWindowTest, WithoutLauncherOrDatabaseTheProgramEnds)
{
    // With the database present, the missing launcher is the sole reason for the first failure.
    // The second half turns this round: the launcher exists and the database file is removed.
    writeDatabase();
    EXPECT_FALSE(start());
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"请先启动Kr7700 Ignivo"});
    EXPECT_FALSE(app.ActivatedRunningCopy());

    std::filesystem::remove(home() / "Project" / "database" / "RDB_E.rdb");
    ipctest::LauncherEndpoint launcher;
    // A separate log keeps the second start's message apart from the one already in boxes. It is
    // declared before the second application so that it outlives it.
    RecordingLog boxes2;
    CQv_xdbApp second(boxes2, lines);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(boxes2.lines(), std::vector<std::string>{"读系统数据库错误,GATEWAY将不能正常工作!"});
}

TEST_F(QvXdbWindowTest, SecondStartActivatesTheFirst)
{
    // Holding the window class under the program's title plays the running copy. No database or
    // launcher is set up, yet no box appears, so the search for a running copy comes before both
    // of those checks.
    ipc::WindowClass first("qv_GateWay");
    EXPECT_FALSE(start());
    EXPECT_TRUE(app.ActivatedRunningCopy());
    EXPECT_TRUE(boxes.lines().empty());
    std::optional<ipc::WindowMessage> m;
    // The lambda stores the message in m as it tests for it, so the message that ends the wait is
    // the one examined next.
    ASSERT_TRUE(ipctest::waitFor([&] { return (m = first.receive()).has_value(); }, 5s));
    EXPECT_EQ(ipc::showModeOf(*m), ipc::ShowMode::Restored);
}

TEST_F(QvXdbWindowTest, TimerOneStartsServersIconAndMinimizes)
{
    writeDatabase(5);
    ipctest::LauncherEndpoint launcher;
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return served(); }, 10000));
    // A failed connection throws, so the absence of an exception shows that the port is being
    // served. Both ports come from the two slots start() wrote.
    EXPECT_NO_THROW(TcpStream::connect({kLoopback, port1}, 5s));
    EXPECT_NO_THROW(TcpStream::connect({kLoopback, port2}, 5s)) << "slot 2 in use opens a second server";
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(tray.empty());
    EXPECT_EQ(tray.back().first, ui::TrayShell::Call::Add);
    // The literal numbers pin the values of kIconId and kTrayMessage (32768 + 1000 = 33768), so a
    // changed constant fails here.
    EXPECT_EQ(tray.back().second.id, 128u);
    EXPECT_EQ(tray.back().second.callbackMessage, 33768u);
    EXPECT_EQ(tray.back().second.tip, "QV_GATEWAY");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame().isHidden(); }, 5000)) << "minimized lives in the tray";
    EXPECT_TRUE(lines.lines().size() >= 1) << "no libBrimlo.so is logged";

    // The presses are posted with the record the program itself registered. Releasing the left
    // button brings the hidden frame back, and releasing the right one hides it again.
    ui::postTrayCallback(tray.back().second, ui::kTrayLeftButtonUp);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame().isVisible() && !frame().isMinimized(); }, 5000));
    ui::postTrayCallback(tray.back().second, ui::kTrayRightButtonUp);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame().isHidden(); }, 5000));
}

TEST_F(QvXdbWindowTest, SerialBlocksReachTheLauncher)
{
    writeDatabase();
    // One analog and one digital entry, so each block posted below has exactly one point to land
    // on.
    writeFile("IMlist3.ini", "[AM_BEGIN]\r\nAMCOUNT=1\r\nAM1=LOAD,200,0\r\n[DM_BEGIN]\r\nDMCOUNT=1\r\nDM1=VALVE\r\n");
    ipctest::LauncherEndpoint launcher;
    ASSERT_TRUE(start());
    // Qt takes ownership of posted events, so they must come from new. Events of equal priority
    // are delivered in posting order, which is why the first launcher message is read as the
    // analog one and the second as the digital one.
    QCoreApplication::postEvent(&frame(), new RegisterBlockEvent(300001, {65535}));
    QCoreApplication::postEvent(&frame(), new RegisterBlockEvent(310001, {3}));
    std::optional<ipc::WindowMessage> am, dm;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (am = launcher.pending()).has_value(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dm = launcher.pending()).has_value(); }, 10000));
    const auto amList = protocol::decodeLauncherWriteList(am->data);
    const auto dmList = protocol::decodeLauncherWriteList(dm->data);
    // Both lists are optional; the assertion must precede the dereferences below.
    ASSERT_TRUE(amList && dmList);
    ASSERT_EQ(amList->entries.size(), 1u);
    // Register 300001 with the full 16-bit value 65535 arrives as 200.0, the first number of the
    // AM1 line. Register 310001 arrives as state 3, unchanged.
    EXPECT_EQ(amList->entries[0].pointNumber, 70000);
    EXPECT_EQ(amList->entries[0].value, 200.0f);
    ASSERT_EQ(dmList->entries.size(), 1u);
    EXPECT_EQ(dmList->entries[0].pointNumber, 8);
    EXPECT_EQ(dmList->entries[0].state, 3);
}

TEST_F(QvXdbWindowTest, CloseAsksNoKeepsServingYesEndsCleanly)
{
    writeDatabase();
    fillAreas();
    ipctest::LauncherEndpoint launcher;
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return served(); }, 10000));
    int asked = 0;
    Answer answer = Answer::No;
    // Replaces the question to the user, so no dialog waits for a click. The answer is captured by
    // reference; changing the variable later changes the reply to the next close.
    frame().setCloseQuestion([&] {
        ++asked;
        return answer;
    });
    bool closedSignal = false;
    QObject::connect(&frame(), &CMainFrame::closed, [&] { closedSignal = true; });

    // Opened before the first close attempt and kept to the end, so this one connection shows both
    // that No leaves it working and that Yes ends it.
    TcpStream client = TcpStream::connect({kLoopback, port1}, 5s);
    frame().Action(kCmdExit)->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(closedSignal);
    // The request is the text "RD FT101". The four bytes expected back are 0x41200000 in
    // little-endian order, which is 10.0 as a 32-bit float.
    const Bytes rd = {'R', 'D', ' ', 'F', 'T', '1', '0', '1'};
    ASSERT_TRUE(client.sendAll(rd));
    EXPECT_EQ(client.receiveExact(4, 5s), (Bytes{0x00, 0x00, 0x20, 0x41})) << "No keeps serving";

    answer = Answer::Yes;
    // The first attempt went through the menu command, this one through the window's own close;
    // the count of 2 shows that both paths ask.
    frame().close();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(closedSignal);
    EXPECT_TRUE(frame().ShutDown());
    // The server object can still be reached after shutdown, which lets the test read its thread
    // count.
    EXPECT_EQ(frame().Server()->threads(), 0u) << "every connection thread joined";
    EXPECT_TRUE(frame().Table().entries().empty());
    EXPECT_EQ(client.receiveAvailable(16, 5s).state, TcpStream::Received::State::Closed);
    EXPECT_EQ(tray.back().first, ui::TrayShell::Call::Delete) << "the icon is removed";
}
