// Online debugging in Dovo's window against the real controller process of the sample plant's
// station 1: "调试运行(&D)" switched on shows the PID's live output in blue beside it after a tick;
// the PID's output forced to 12.5 through the force command's two dialogs comes back forced, drawn
// red with the block filled magenta; the page changed from the statistics window brings page 2's
// outputs; three ticks with the station offline show "第1号站离线！" and end debugging. With no
// controller listening debugging stays off. The same live outputs and the offline message with the
// station states published by the live-value writer from the controller's status datagrams. The
// controller started again while debugging: at once (also with the first ask to the new process
// refused, or lost with a second restart), the silent station is asked again and the new process's
// outputs come; after 8 s, the outputs shown turn grey (not current) and the station gone offline
// ends debugging. A controller that only stalled while debugging ended offline is sent its stops
// once the station is online again. A block pasted while debugging is drawn not current. The
// station switch (站切换) moves the debugging: the station left stops reporting, the station shown
// again with debugging on reports at once; a controller gone at the switch is told once and asked
// again when back. Dovo closed while debugging: the controller reports nothing more; stopped while
// its station choice is open, it asks for nothing again.
#include "platform/process/testing/held_stop_signal.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "controller/testing/process_fixture.h"
#include "diagram/online/command_frames.h"
#include "diagram/online/output_forcing.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/forcing_dialogs.h"
#include "diagram/ui/online_commands.h"
#include "online_fixture.h"
#include "platform/process/process.h"
#include "platform/ui/orderly_stop.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/network_state_area.h"
#include "runfile/type_codes.h"

#include <QTest>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <vector>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Whether the picture has a pixel matching `test` within the rectangle.
template <class Test>
bool AnyPixel(const QImage& image, QRect area, Test test)
{
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

bool Blue(const QColor& c) { return c.blue() > 200 && c.red() < 90 && c.green() < 90; }
bool Red(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }
bool Magenta(const QColor& c) { return c == QColor(255, 0, 255); }
// The grey of outputs not current, and its blend into the white ground (black strokes stay black).
bool Grey(const QColor& c) { return c.red() == c.green() && c.green() == c.blue() && c.red() >= 100 && c.red() <= 200; }

template <class Block = CQvObj>
Block* FirstBlock(CDovoDoc& doc, int typeCode = -1)
{
    for (const auto& o : doc.Objects())
        if (auto* b = dynamic_cast<Block*>(o.get()); b && (typeCode < 0 || b->m_typeCode == typeCode))
            return b;
    return nullptr;
}

struct DebugOnThePlant : OnlineFixture {
    void TearDown() override
    {
        g_debugRunning = 0;
        OnlineFixture::TearDown();
    }
    CDovoView& view() { return *frame().View(); }
    // The view as drawn now.
    QImage picture()
    {
        view().repaint();
        return view().grab().toImage();
    }
    // The block's rectangle in the view and the strip right of it where its output values stand.
    QRect blockArea(const CQvObj& obj)
    {
        const DeviceRect r = view().DocToClient(obj.m_rect);
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
    }
    QRect valueStrip(const CQvObj& obj)
    {
        const QRect b = blockArea(obj);
        return QRect(b.right() + 1, b.top() - 5, 60, b.height() + 10);
    }

    // Station 1's controller started on the sample plant (online in the status memory), Dovo on
    // station 1 with "调试运行(&D)" switched on for the PID's page. Skips when the programs are not built.
    void switchOnAgainstTheController()
    {
        bin = std::getenv("DCS_BIN");
        if (!fs::exists(bin / "test") || !fs::exists(bin / "stationdb_builder"))
            GTEST_SKIP() << "the controller process and the station database builder are not built";
        ASSERT_TRUE(writeSamplePlant());
        ASSERT_EQ(ChildProcess::start((bin / "stationdb_builder").string(), {project.home().string()}).wait(30s), 0);
        setStatus(true);
        controller.start(bin, project.home(), 1);
        ASSERT_TRUE(fixture::connectCommandPort(1, 10000ms)) << "the controller of station 1 takes commands";
        monitorPort = protocol::kBlockMonitorPort;
        ASSERT_TRUE(start(1));
        frame().show();
        ASSERT_EQ(view().Online().MonitorPort(), protocol::kBlockMonitorPort)
            << "another program holds the monitor port: " << (log.shown.empty() ? "" : log.shown.back().text);
        pid = FirstBlock<CControlPid>(doc());
        ASSERT_TRUE(pid);
        ASSERT_EQ(view().m_currentPage, pid->m_page);
        pid->m_aoValues[0] = std::nan("");

        frame().UpdateCommandUI();
        debug = frame().Action(32895);
        debug->trigger();
        ASSERT_EQ(g_debugRunning, 1) << (log.shown.empty() ? "" : log.shown.back().text);
        frame().UpdateCommandUI();
        EXPECT_TRUE(debug->isChecked());
    }

    // Switched on as above with station 2 offline (its controller not running), the first values
    // shown.
    void debugStationOneWithStationTwoOffline()
    {
        switchOnAgainstTheController();
        if (IsSkipped() || HasFatalFailure())
            return;
        setStatus(true, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::isfinite(pid->m_aoValues[0]); }, 5000));
    }
    // Debugging as the window shows it: the flag, the timer, the menu's check mark.
    void expectDebugging(bool on)
    {
        EXPECT_EQ(g_debugRunning, on ? 1 : 0);
        EXPECT_EQ(view().Online().DebugTimer().isActive(), on);
        frame().UpdateCommandUI();
        EXPECT_EQ(debug->isChecked(), on);
    }
    // 站切换 to `station`, "否" to the save question, the station chosen in its dialog if that is
    // shown ("取消" for station 0); whether it was.
    bool switchStation(int station)
    {
        bool chosen = false;
        ModalScript script;
        script.then([&chosen, station](QWidget* w) {
            auto* dlg = qobject_cast<CStationSelectDlg*>(w);
            ASSERT_TRUE(dlg);
            chosen = true;
            if (station == 0) {
                QTest::mouseClick(child<QPushButton>(dlg, "cancelButton"), Qt::LeftButton);
                return;
            }
            dlg->stationList()->setCurrentItem(
                dlg->stationList()->findItems(QString::number(station), Qt::MatchExactly).front());
            QTest::mouseClick(child<QPushButton>(dlg, "okButton"), Qt::LeftButton);
        });
        log.answers = {Answer::No};
        frame().activateWindow();
        frame().Action(57600)->trigger();
        return chosen;
    }

    // Switched on as above, the first values shown, then the controller stopped (SIGSTOP), as by a
    // long pause of the network. The caller resumes it at its end (ResumedAtTheEnd).
    void stallAfterTheFirstValues()
    {
        switchOnAgainstTheController();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::isfinite(pid->m_aoValues[0]); }, 5000));
        ASSERT_TRUE(controller.signal(SIGSTOP));
    }

    PlantController controller{"debug"};
    fs::path bin;
    CControlPid* pid = nullptr;
    QAction* debug = nullptr;
};

TEST_F(DebugOnThePlant, LiveOutputsForcingPageFollowAndOffline)
{
    switchOnAgainstTheController();
    if (IsSkipped() || HasFatalFailure())
        return;

    // After a tick the PID's output is live and written in blue beside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::isfinite(pid->m_aoValues[0]); }, 5000));
    EXPECT_GE(view().Online().TicksRun(), 1);
    EXPECT_TRUE(AnyPixel(picture(), valueStrip(*pid), Blue));
    EXPECT_FALSE(AnyPixel(picture(), blockArea(*pid), Magenta));

    // Forcing output 1 to 12.5: the output choice, then the value.
    view().Select(pid, false);
    ASSERT_TRUE(view().CommandEnabled(32915));
    ModalScript script;
    script
        .then([](QWidget* w) {
            auto* dlg = qobject_cast<CChooseOutputDlg*>(w);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->List()->currentText(), "1");
            dlg->accept();
        })
        .then([](QWidget* w) {
            auto* dlg = qobject_cast<CForceAnalogDlg*>(w);
            ASSERT_TRUE(dlg);
            dlg->ValueEdit()->setText("12.5");
            dlg->accept();
        });
    view().OnCommand(32915);
    EXPECT_TRUE(script.done());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pid->m_outputStates[0] == kOutputForced && pid->m_aoValues[0] == 12.5; }, 5000));
    const QImage forced = picture();
    EXPECT_TRUE(AnyPixel(forced, blockArea(*pid), Magenta));
    EXPECT_TRUE(AnyPixel(forced, valueStrip(*pid), Red));
    EXPECT_TRUE(view().CommandEnabled(32942)) << "a forced output can be released";
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;

    // The statistics window's double click on the constant of page 2: the page is shown and the
    // monitoring follows it, so the constant's output arrives.
    CConst* constant = FirstBlock<CConst>(doc());
    ASSERT_TRUE(constant && constant->m_page == 2);
    constant->m_aoValues[0] = 0;
    view().OnStatistics(2, constant->m_blockNumber);
    EXPECT_EQ(view().m_currentPage, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return constant->m_aoValues[0] == sample::kSharedValue; }, 5000));

    // Three ticks with the station offline end debugging with the message.
    setStatus(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g_debugRunning == 0; }, 8000));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], (Message{"第1号站离线！", "错误", MessageKind::Warning}));
    EXPECT_FALSE(view().Online().DebugTimer().isActive());
    frame().UpdateCommandUI();
    EXPECT_FALSE(debug->isChecked());
    EXPECT_FALSE(view().CommandEnabled(32915));
}

// The controller of the station stopped (SIGTERM) while debugging and started again: at once; at
// once with its command port held full when Dovo first asks it (the ask is refused); at once, then
// killed as soon as Dovo's first ask to the new process is written (before it can report anything:
// the ask is lost with it) and started again; or after 8 s. The status memory says what the network monitor shows: a restart at once stays within
// its window, so the station stays online; a station silent for longer is offline.
enum class RestartKind { AtOnce, PortFullAtTheFirstAsk, AgainAfterTheFirstAsk, After8s };
struct Restart {
    const char* name;
    RestartKind kind;
};
void PrintTo(const Restart& r, std::ostream* os) { *os << r.name; }

struct RestartedController : DebugOnThePlant, ::testing::WithParamInterface<Restart> {
    void restart(bool killed = false)
    {
        if (killed)
            ASSERT_TRUE(controller.kill());
        else
            ASSERT_EQ(controller.stop(), 0);
        controller.start(bin, project.home(), 1);
        ASSERT_TRUE(fixture::connectCommandPort(1, 10000ms)) << "the controller of station 1 takes commands";
    }
    // Connections to the command port that send nothing: beyond the controller's bound, every
    // further connection is refused.
    std::vector<TcpStream> holdTheCommandPort()
    {
        std::vector<TcpStream> holders;
        for (int i = 0; i < 40; ++i)
            if (auto c = fixture::connectCommandPort(1, 3000ms))
                holders.push_back(std::move(*c));
        return holders;
    }
};

TEST_P(RestartedController, NeverShowsTheOldProcesssValuesAsLive)
{
    switchOnAgainstTheController();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The integrator of page 1 counts the seconds since its controller process started.
    CQvObj* clock = FirstBlock(doc(), runfile::code(runfile::TypeCode::INTEG));
    ASSERT_TRUE(clock && clock->m_page == view().m_currentPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::isfinite(pid->m_aoValues[0]) && clock->m_aoValues[0] > 0; }, 5000));
    EXPECT_TRUE(AnyPixel(picture(), valueStrip(*pid), Blue));

    const auto stopped = std::chrono::steady_clock::now();
    const RestartKind kind = GetParam().kind;
    if (kind != RestartKind::After8s) {
        const fs::path controllerLog = fixture::controllerLog(project.home(), 1);
        restart();
        if (HasFatalFailure())
            return;
        if (kind == RestartKind::PortFullAtTheFirstAsk) {
            const std::size_t logFrom = fs::exists(controllerLog) ? fs::file_size(controllerLog) : 0;
            std::vector<TcpStream> holders = holdTheCommandPort();
            const auto dovosAskRefused = [&] {
                for (const std::string& line : fixture::commandRefusals(controllerLog, logFrom))
                    if (line.find("2 frames (STP, STR)") != std::string::npos) // the ask, on one connection
                        return true;
                return false;
            };
            ASSERT_TRUE(QTest::qWaitFor(dovosAskRefused, 30000)) << "Dovo's ask is refused by the port held full";
            holders.clear();
        } else if (kind == RestartKind::AgainAfterTheFirstAsk) {
            const int asks = view().Online().Debug().AsksSent();
            ASSERT_TRUE(QTest::qWaitFor([&] { return view().Online().Debug().AsksSent() > asks; }, 30000))
                << "Dovo asks the new process";
            restart(true);
            if (HasFatalFailure())
                return;
        }
        // The new process is asked for the page and reports it: the integrator's value changes
        // twice (the old process's last datagrams change it once at most), and it is shown live.
        const auto changes = [&] {
            const double seen = clock->m_aoValues[0];
            return QTest::qWaitFor([&] { return clock->m_aoValues[0] != seen; }, 20000);
        };
        ASSERT_TRUE(changes()) << "the integrator's value stays " << clock->m_aoValues[0];
        ASSERT_TRUE(changes()) << "the integrator's value stays " << clock->m_aoValues[0];
        EXPECT_EQ(g_debugRunning, 1);
        EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pid->m_outputsStale; }, 10000));
        const QImage live = picture();
        EXPECT_TRUE(AnyPixel(live, valueStrip(*pid), Blue));
        EXPECT_FALSE(AnyPixel(live, valueStrip(*pid), Grey));
        return;
    }

    EXPECT_EQ(controller.stop(), 0);
    // Silent while still online: the outputs shown turn grey, the connections refused are tried
    // again without a message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AnyPixel(picture(), valueStrip(*pid), Grey); }, 15000));
    EXPECT_FALSE(AnyPixel(picture(), valueStrip(*pid), Blue));
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;
    // Beyond the monitor's window the station is offline: debugging ends with the message.
    setStatus(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_debugRunning == 0; }, 15000)) << "debugging ends";
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], (Message{"第1号站离线！", "错误", MessageKind::Warning}));
    frame().UpdateCommandUI();
    EXPECT_FALSE(debug->isChecked());
    // Back after 8 s, the station stays unwatched and nothing more is said.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::chrono::steady_clock::now() - stopped >= 8s; }, 30000));
    controller.start(bin, project.home(), 1);
    setStatus(true);
    ASSERT_TRUE(fixture::connectCommandPort(1, 10000ms)) << "the controller of station 1 takes commands";
    QApplication::processEvents();
    EXPECT_EQ(g_debugRunning, 0);
    EXPECT_FALSE(view().Online().DebugTimer().isActive());
    EXPECT_EQ(log.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Restarts, RestartedController,
                         ::testing::Values(Restart{"AtOnce", RestartKind::AtOnce},
                                           Restart{"PortFullAtTheFirstAsk", RestartKind::PortFullAtTheFirstAsk},
                                           Restart{"AgainAfterTheFirstAsk", RestartKind::AgainAfterTheFirstAsk},
                                           Restart{"After8s", RestartKind::After8s}),
                         [](const auto& info) { return std::string(info.param.name); });

// A controller stopped by a test goes on when the test ends, however it ends.
struct ResumedAtTheEnd {
    explicit ResumedAtTheEnd(PlantController& controller) : c(controller) {}
    ResumedAtTheEnd(const ResumedAtTheEnd&) = delete;
    ResumedAtTheEnd& operator=(const ResumedAtTheEnd&) = delete;
    ~ResumedAtTheEnd() { c.signal(SIGCONT); }
    PlantController& c;
};

// Debugging ends with "第1号站离线！" while the controller has only stalled (stopped for a while, as
// by a long pause of the network): once the station is online again the controller is sent the
// stops of the page, quietly, so that it reports nothing more.
TEST_F(DebugOnThePlant, AStalledControllerIsSentItsStopsOnceBack)
{
    stallAfterTheFirstValues();
    if (IsSkipped() || HasFatalFailure())
        return;
    const ResumedAtTheEnd goOn{controller};
    setStatus(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_debugRunning == 0; }, 8000)) << "debugging ends";
    OnlineCommands& online = view().Online();
    EXPECT_TRUE(online.Debug().StopsPending());
    EXPECT_TRUE(online.StopsTimer().isActive());
    QTest::qWait(1500);
    EXPECT_TRUE(online.Debug().StopsPending()) << "offline, nothing is sent";

    ASSERT_TRUE(controller.signal(SIGCONT));
    setStatus(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !online.Debug().StopsPending(); }, 5000)) << "the stops are sent";
    EXPECT_FALSE(online.StopsTimer().isActive());
    EXPECT_FALSE(online.DebugTimer().isActive());
    EXPECT_EQ(g_debugRunning, 0);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], (Message{"第1号站离线！", "错误", MessageKind::Warning}));
}

// The same, with "第1号站离线！" still up when the controller goes on: the stops are sent while the
// box waits for the user, not only once it has been closed.
TEST_F(DebugOnThePlant, AStalledControllerIsSentItsStopsWhileTheOfflineBoxIsUp)
{
    stallAfterTheFirstValues();
    if (IsSkipped() || HasFatalFailure())
        return;
    const ResumedAtTheEnd goOn{controller};
    OnlineCommands& online = view().Online();
    bool sentWhileUp = false;
    log.whileShown = [&](const Message&) {
        controller.signal(SIGCONT);
        setStatus(true);
        sentWhileUp = QTest::qWaitFor([&] { return !online.Debug().StopsPending(); }, 5000);
    };
    setStatus(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_debugRunning == 0; }, 8000)) << "debugging ends";
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], (Message{"第1号站离线！", "错误", MessageKind::Warning}));
    EXPECT_TRUE(sentWhileUp) << "the stops wait for the box to be closed";
    EXPECT_FALSE(online.StopsTimer().isActive());
}

// A copy of the PID pasted while debugging, moved where nothing else is drawn: the controller has
// no such block, so its outputs stay grey (not current) while the page is reported, and the PID's
// stay blue.
TEST_F(DebugOnThePlant, ABlockPastedWhileDebuggingIsDrawnNotCurrent)
{
    switchOnAgainstTheController();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::isfinite(pid->m_aoValues[0]); }, 5000));
    view().Select(pid, false);
    view().OnCommand(cmd::kCopy);
    ASSERT_TRUE(view().CommandEnabled(cmd::kPaste));
    view().OnCommand(cmd::kPaste);
    CQvObj* pasted = nullptr;
    for (const auto& o : doc().Objects())
        if (o.get() != pid && dynamic_cast<CControlPid*>(o.get()) && o->m_page == pid->m_page)
            pasted = o.get();
    ASSERT_TRUE(pasted);

    // A place in the window where neither the copy nor its values meet another object.
    const QRect shown = view().rect();
    const auto free = [&] {
        const QRect area = blockArea(*pasted).united(valueStrip(*pasted)).adjusted(-10, -10, 10, 10);
        if (!shown.contains(area))
            return false;
        for (const auto& o : doc().Objects())
            if (o.get() != pasted && o->m_page == pasted->m_page &&
                blockArea(*o).united(valueStrip(*o)).intersects(area))
                return false;
        return true;
    };
    const CRect from = pasted->m_rect;
    bool placed = false;
    for (int dy = 0; dy <= 1200 && !placed; dy += 40)
        for (int dx = -1200; dx <= 1200 && !placed; dx += 40) {
            pasted->m_rect = CRect{from.left + dx, from.top - dy, from.right + dx, from.bottom - dy};
            placed = free();
        }
    ASSERT_TRUE(placed) << "no free place in the window";

    const int ticks = view().Online().TicksRun();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().Online().TicksRun() >= ticks + 2; }, 10000));
    ASSERT_EQ(g_debugRunning, 1);
    EXPECT_FALSE(pid->m_outputsStale);
    const QImage p = picture();
    EXPECT_TRUE(AnyPixel(p, valueStrip(*pid), Blue));
    EXPECT_TRUE(AnyPixel(p, valueStrip(*pasted), Grey));
    EXPECT_FALSE(AnyPixel(p, valueStrip(*pasted), Blue)) << "the copy's outputs drawn as current";
}

// No hand-filled status memory: the live-value writer publishes the station states from the
// controller's status datagrams, as in the main job.
TEST_F(DebugOnThePlant, StationStatesFromTheLiveValueWriter)
{
    bin = std::getenv("DCS_BIN");
    if (!fs::exists(bin / "test") || !fs::exists(bin / "stationdb_builder") || !fs::exists(bin / "live_value_writer"))
        GTEST_SKIP() << "the controller process, the station database builder and the writer are not built";
    ASSERT_TRUE(writeSamplePlant());
    ASSERT_EQ(ChildProcess::start((bin / "stationdb_builder").string(), {project.home().string()}).wait(30s), 0);
    controller.start(bin, project.home(), 1);
    ChildProcess writer =
        ChildProcess::start((bin / "live_value_writer").string(), {}, {"DCS_HOME=" + project.home().string()});
    fixture::ProcessEnder endWriter(writer);
    ASSERT_TRUE(fixture::connectCommandPort(1, 10000ms)) << "the controller of station 1 takes commands";
    monitorPort = protocol::kBlockMonitorPort;
    ASSERT_TRUE(start(1));
    frame().show();
    pid = FirstBlock<CControlPid>(doc());
    ASSERT_TRUE(pid);
    pid->m_aoValues[0] = std::nan("");

    // The writer has seen the controller.
    const auto station1Online = [] {
        try {
            const SharedMemory area = SharedMemory::open(protocol::kNetworkStateAreaName, 0, SharedMemory::Access::ReadOnly);
            protocol::NetworkStateWalk walk(ByteView(area.data(), area.size()));
            const auto first = walk.next();
            return first && first->station == 1 && first->online == 1;
        } catch (const ShmError&) {
            return false;
        }
    };
    ASSERT_TRUE(QTest::qWaitFor(station1Online, 15000)) << "the writer publishes station 1 online";

    frame().UpdateCommandUI();
    frame().Action(32895)->trigger();
    ASSERT_EQ(g_debugRunning, 1) << (log.shown.empty() ? "" : log.shown.back().text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::isfinite(pid->m_aoValues[0]); }, 5000)) << "live outputs";
    EXPECT_TRUE(AnyPixel(picture(), valueStrip(*pid), Blue));

    // The controller stops: the writer shows the station offline, and three ticks later debugging
    // ends with the message, although no datagram arrives any more.
    EXPECT_EQ(controller.stop(), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_debugRunning == 0; }, 15000)) << "debugging ends";
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], (Message{"第1号站离线！", "错误", MessageKind::Warning}));
}

// The block monitoring datagrams of station 1 sent to the controller host's address, taken from
// Dovo while this receiver lives (a socket bound to the address itself is given them before one
// bound to every interface).
struct StationOneDatagrams {
    UdpSocket socket = UdpSocket::bind(protocol::kBlockMonitorPort, *parseAddress("127.0.0.1"), true);
    // Whether one came within `wait` (the window's events served meanwhile).
    bool within(std::chrono::milliseconds wait)
    {
        return QTest::qWaitFor(
            [&] {
                while (auto d = socket.receive(2048, 0ms))
                    if (d->data.size() >= 4 && d->data[2] == 1 && d->data[3] == 0)
                        return true;
                return false;
            },
            static_cast<int>(wait.count()));
    }
    // Waits until none has come for `quiet`; false when they still come after `deadline`.
    bool silentFor(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline)
    {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < until)
            if (!within(quiet))
                return true;
        return false;
    }
};

// 站切换 cancelled at the station choice: station 1 goes on being debugged. 站切换 with debugging
// on at station 1 to station 2, whose controller is not running (offline):
// station 1 is told to stop, no timer ticks for station 2 ("第2号站离线！" never comes), nothing of
// station 1 is decoded into station 2's diagram, which stays unchanged. A value forced meanwhile at
// station 1 is shown forced once back there: the switch back asks for the page itself (not the
// tick's ask after a silence). Dovo closed while debugging: the controller reports nothing more.
TEST_F(DebugOnThePlant, StationSwitchMovesTheDebugging)
{
    debugStationOneWithStationTwoOffline();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(doc().m_changed, 1) << "the decoding marks the diagram modified";
    const Bytes force = ForceFrame(1, *pid, OutputRef{false, 1}, 42.5);
    const Bytes release = ReleaseFrame(1, *pid, OutputRef{false, 1});
    OnlineCommands& online = view().Online();

    // "取消" at the station choice: station 1 is still shown and asked for its page again at once.
    const int asksBefore = online.Debug().AsksSent();
    EXPECT_TRUE(switchStation(0));
    EXPECT_EQ(doc().m_station, 1);
    expectDebugging(true);
    EXPECT_TRUE(pid->m_outputsStale);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pid->m_outputsStale; }, 15000)) << "station 1 is not asked again";
    EXPECT_EQ(online.Debug().AsksSent(), asksBefore) << "asked only by the tick after a silence";

    EXPECT_TRUE(switchStation(2));
    ASSERT_EQ(doc().m_station, 2);
    const auto switched = std::chrono::steady_clock::now();
    expectDebugging(false);
    {
        StationOneDatagrams station1;
        EXPECT_TRUE(station1.silentFor(1500ms, 15s)) << "station 1 goes on reporting its page";
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::chrono::steady_clock::now() - switched >= 4s; }, 10000));
        EXPECT_FALSE(station1.within(500ms)) << "station 1 goes on reporting its page";
    }
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;
    EXPECT_EQ(doc().m_changed, 0) << "station 2's diagram marked modified";

    // Forced at station 1 while Dovo shows station 2.
    EXPECT_EQ(fixture::sendTaken(1, force, fixture::controllerLog(project.home(), 1)), "");
    const int asks = online.Debug().AsksSent();
    EXPECT_TRUE(switchStation(1));
    ASSERT_EQ(doc().m_station, 1);
    expectDebugging(true);
    pid = FirstBlock<CControlPid>(doc());
    ASSERT_TRUE(pid);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !pid->m_outputsStale && pid->m_outputStates[0] == kOutputForced && pid->m_aoValues[0] == 42.5; },
        15000))
        << "the forced value is not shown";
    EXPECT_EQ(online.Debug().AsksSent(), asks) << "the values came only from the tick's ask after a silence";
    EXPECT_TRUE(AnyPixel(picture(), blockArea(*pid), Magenta));
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;
    EXPECT_EQ(fixture::sendTaken(1, release, fixture::controllerLog(project.home(), 1)), "");

    // Closed while debugging: station 1 is told to stop.
    stop();
    StationOneDatagrams station1;
    EXPECT_TRUE(station1.silentFor(1500ms, 15s)) << "station 1 goes on reporting after Dovo ended";
}

// Dovo stopped (SIGTERM, taken as its program takes it) while the station choice of 站切换 is open
// with debugging on: the page was told to stop before the choice, which ends as cancelled, and the
// page is not asked for again: station 1 reports nothing once Dovo has ended. (It was asked again
// after the stop had sent its stops, and reported for as long as it ran.)
TEST_F(DebugOnThePlant, AStopWhileTheStationChoiceIsOpenAsksNothingAgain)
{
    debugStationOneWithStationTwoOffline();
    if (IsSkipped() || HasFatalFailure())
        return;
    const dcs::processtest::SavedStopSignals savedStopSignals; // given back for the tests after this one
    dcs::ui::holdStopSignals(); // as Dovo's main does first
    dcs::ui::StartupStop stop([this](int signal) {
        frame().OnOrderlyStop(signal);
        QCoreApplication::exit(0);
    });
    stop.started();
    bool chosen = false;
    ModalScript script;
    script.then([&chosen](QWidget* w) {
        chosen = qobject_cast<CStationSelectDlg*>(w) != nullptr;
        std::raise(SIGTERM);
    });
    QTimer::singleShot(0, &frame(), [this] {
        log.answers = {Answer::No};
        frame().activateWindow();
        frame().Action(57600)->trigger();
    });
    EXPECT_EQ(stop.exec(), 0);
    // (The stop's end of the loops, made after the loop as Dovo's main makes it, would end the
    // loops this test process runs later at once: one loop run takes it back.)
    QTimer::singleShot(0, &frame(), [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(frame().isVisible()) << "Dovo did not end";
    const auto ended = std::chrono::steady_clock::now();
    StationOneDatagrams station1;
    EXPECT_TRUE(station1.silentFor(1500ms, 15s)) << "station 1 goes on reporting after Dovo ended";
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::chrono::steady_clock::now() - ended >= 3s; }, 10000));
    EXPECT_FALSE(station1.within(500ms)) << "station 1 reports 3 s after Dovo ended";
}

// The station switch while the controller of the station debugged takes no connection: "No Server
// found(OnNewDocument)", before the choice of station, and the switch ends with debugging going on.
// Switched back while it takes none: the same message, debugging on, and once the controller is
// there again the tick's ask brings the values.
TEST_F(DebugOnThePlant, StationSwitchWithTheControllerGone)
{
    debugStationOneWithStationTwoOffline();
    if (IsSkipped() || HasFatalFailure())
        return;
    const Message noServer{"No Server found(OnNewDocument)", "", MessageKind::Warning};

    ASSERT_EQ(controller.stop(), 0);
    EXPECT_FALSE(switchStation(2)) << "the station choice shown";
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], noServer);
    EXPECT_EQ(doc().m_station, 1);
    expectDebugging(true);

    controller.start(bin, project.home(), 1);
    ASSERT_TRUE(fixture::connectCommandPort(1, 10000ms)) << "the controller of station 1 takes commands";
    EXPECT_TRUE(switchStation(2));
    ASSERT_EQ(doc().m_station, 2);
    expectDebugging(false);

    ASSERT_EQ(controller.stop(), 0);
    EXPECT_TRUE(switchStation(1));
    ASSERT_EQ(doc().m_station, 1);
    ASSERT_EQ(log.shown.size(), 2u);
    EXPECT_EQ(log.shown[1], noServer);
    expectDebugging(true);
    pid = FirstBlock<CControlPid>(doc());
    ASSERT_TRUE(pid);
    controller.start(bin, project.home(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pid->m_outputsStale; }, 30000)) << "the station is not asked again";
    EXPECT_EQ(log.shown.size(), 2u);
}

TEST_F(DebugOnThePlant, WithoutAControllerDebuggingStaysOff)
{
    ASSERT_TRUE(writeSamplePlant());
    ASSERT_TRUE(start(1));
    setStatus(true);
    EXPECT_FALSE(view().CommandEnabled(32915)) << "forcing needs debugging";
    frame().UpdateCommandUI();
    frame().Action(32895)->trigger();
    EXPECT_EQ(g_debugRunning, 0);
    ASSERT_FALSE(log.shown.empty());
    EXPECT_EQ(log.shown.back().text, "No Server found(OnDebug)");
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().Action(32895)->isChecked());
    EXPECT_FALSE(view().Online().DebugTimer().isActive());

    // An offline station is not asked at all.
    setStatus(false);
    log.shown.clear();
    frame().Action(32895)->trigger();
    EXPECT_EQ(g_debugRunning, 0);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "第 1 站离线，不能在线修改！");
}

} // namespace
