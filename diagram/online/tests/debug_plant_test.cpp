// Online debugging against the real controller process of the sample plant's station 1: switched
// on, the outputs of the watched page reach the blocks after one tick; a forced output comes back
// forced with its value; following the page to page 2 brings that page's blocks; three ticks with
// the station offline end debugging with "第1号站离线！". Asked again, a controller that reports no
// page takes the "STP" and "STR" of the ask in the order sent, however busy the host; a controller
// that only stalled while debugging ended offline is sent its stops once it is back.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/online/command_frames.h"
#include "diagram/online/debug_session.h"
#include "diagram/online/output_forcing.h"
#include "diagram/online/tests/online_fixture.h"
#include "platform/process/testing/busy_threads.h"
#include "platform/process/process.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/project/sample_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace dcs::diagram::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

template <class T>
T* FindBlock(CDovoDoc& doc)
{
    for (const auto& o : doc.Objects())
        if (auto* b = dynamic_cast<T*>(o.get()))
            return b;
    return nullptr;
}

struct SamplePlantDebug : ::testing::Test {
    TempFolder home;
    fs::path bin;
    std::optional<ChildProcess> station;
    RecordingLog log;
    std::unique_ptr<CDovoDoc> doc;
    PointDatabase db;
    bool online = true;
    std::unique_ptr<OnlineChangeLog> changes;
    std::unique_ptr<ControllerLink> link;
    int running = 0;
    std::unique_ptr<DebugSession> debug;

    void SetUp() override
    {
        const char* binText = std::getenv("DCS_BIN");
        const char* data = std::getenv("DCS_TEST_DATA");
        ASSERT_TRUE(binText && data);
        bin = binText;
        if (!fs::exists(bin / "test"))
            GTEST_SKIP() << "the controller process is not built";
        fs::create_directories(home.root / "HisData" / "Dovo");
        ASSERT_TRUE(sample::WriteSampleProject(home.root));
        std::ofstream(home.root / "Zalto.txt") << "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n";
        station = ChildProcess::start((bin / "test").string(), {"1"},
                                      {"DCS_HOME=" + home.root.string(),
                                       "DCS_SHM_PREFIX=" + home.root.filename().string(), "XDG_RUNTIME_DIR="});

        doc = sample::BuildSampleDiagram(1);
        changes = std::make_unique<OnlineChangeLog>(home.root, systemSecondsClock(), log);
        ControllerLinkSettings s;
        s.hostAddress = "127.0.0.1";
        s.connectTimeout = 2000ms;
        // The station status as the status memory would give it: online or not, no partner.
        link = std::make_unique<ControllerLink>(*doc, db.listNodeProp, *changes, log, s, [this](CDovoDoc& d) {
            SetStatus(d, 1, online, true, false, false);
        });
        debug = std::make_unique<DebugSession>(*link, running, "127.0.0.1");
        ASSERT_TRUE(debug->OpenMonitorSocket(protocol::kBlockMonitorPort));
    }
    void TearDown() override
    {
        if (station && station->running()) {
            EXPECT_EQ(station->terminate(3000ms), 0);
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/dev/shm", ec))
            if (e.path().filename().string().rfind(home.root.filename().string(), 0) == 0)
                fs::remove(e.path(), ec);
    }
    // Switches debugging on once the command port takes connections.
    bool SwitchOn()
    {
        for (int i = 0; i < 150; ++i) { // up to 30 s: the machine may be busy
            if (debug->Toggle(1) == DebugSession::Toggled::On)
                return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }
    // Whether a datagram of the station is buffered within `wait`.
    bool Reported(std::chrono::milliseconds wait)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        do {
            if (debug->ReceivePending() > 0)
                return true;
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    // Receives and drops datagrams until none has come for `quiet` (a controller reports its pages
    // twice a second).
    void WaitForSilence(std::chrono::milliseconds quiet)
    {
        debug->Tick(1);
        auto last = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - last < quiet) {
            if (debug->ReceivePending() > 0) {
                last = std::chrono::steady_clock::now();
                debug->Tick(1);
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    // Receives until a datagram is buffered (at most 3 s), then ticks.
    DebugSession::TickResult ReceiveAndTick(int page, int datagrams = 1)
    {
        for (int i = 0; i < 300 && static_cast<int>(debug->Buffer().Count()) < datagrams; ++i) {
            debug->ReceivePending();
            std::this_thread::sleep_for(10ms);
        }
        return debug->Tick(page);
    }
};

TEST_F(SamplePlantDebug, LiveOutputsForcingPageFollowAndOffline)
{
    auto* pid = FindBlock<CControlPid>(*doc);
    auto* constant = FindBlock<CConst>(*doc);
    ASSERT_TRUE(pid && constant);
    pid->m_aoValues[0] = std::nan("");
    ASSERT_TRUE(SwitchOn()) << (log.shown.empty() ? "" : log.shown.back().text);
    log.shown.clear();
    EXPECT_EQ(doc->m_debugOn[0], 1);

    // After one tick the page's blocks hold live outputs.
    auto t = ReceiveAndTick(1);
    EXPECT_TRUE(t.ran);
    EXPECT_GT(t.recordsApplied, 0);
    EXPECT_TRUE(std::isfinite(pid->m_aoValues[0]));
    EXPECT_EQ(pid->m_outputStates[0], kOutputNormal);

    // Force the PID's output to 12.5: it comes back forced with that value.
    ForcingDialogs dialogs;
    dialogs.chooseOutput = [](int, int) { return std::optional<int>(1); };
    dialogs.analogValue = [] { return std::optional<double>(12.5); };
    const auto forced = ForceOutput(*link, 1, *pid, dialogs);
    EXPECT_TRUE(forced.outcome.mainSent && forced.outcome.logged);
    for (int i = 0; i < 10 && pid->m_outputStates[0] != kOutputForced; ++i)
        ReceiveAndTick(1);
    EXPECT_EQ(pid->m_outputStates[0], kOutputForced);
    EXPECT_EQ(pid->m_aoValues[0], 12.5);
    EXPECT_TRUE(CanRelease({pid}, true, kOutputForced));

    // Following the page to page 2 brings the constant's output.
    EXPECT_TRUE(debug->FollowPage(1, 2, PageFollowCaller::Statistics));
    for (int i = 0; i < 10 && constant->m_aoValues[0] != sample::kSharedValue; ++i)
        ReceiveAndTick(2);
    EXPECT_EQ(constant->m_aoValues[0], sample::kSharedValue);
    EXPECT_TRUE(log.shown.empty());

    // Three ticks with the station offline end debugging.
    online = false;
    EXPECT_FALSE(ReceiveAndTick(2).wentOffline);
    EXPECT_FALSE(ReceiveAndTick(2).wentOffline);
    EXPECT_TRUE(ReceiveAndTick(2).wentOffline);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(doc->m_debugOn[0], 0);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], (Message{"第1号站离线！", "错误", MessageKind::Warning}));
}

// A controller that reports no page (as one just started) asked again: the "STP" and "STR" of the
// ask reach it in the order sent, so that it reports the page; taken the other way round they
// leave its count at 0 and it stays silent until the next ask. Thirty asks, the count brought back
// to 0 between them, beside busy threads that shuffle the order in which the controller's
// connection threads run.
TEST_F(SamplePlantDebug, AskedAgainAControllerReportingNothingReportsThePage)
{
    SteadyTime now = std::chrono::steady_clock::now();
    debug.reset();
    debug = std::make_unique<DebugSession>(*link, running, "127.0.0.1", [&now] { return now; });
    ASSERT_TRUE(debug->OpenMonitorSocket(protocol::kBlockMonitorPort));
    ASSERT_TRUE(SwitchOn()) << (log.shown.empty() ? "" : log.shown.back().text);
    log.shown.clear();
    ASSERT_TRUE(Reported(10s)) << "the page is reported";

    const processtest::BusyThreads busy;
    int lost = 0;
    for (int round = 0; round < 30; ++round) {
        // The count back to 0: the controller reports nothing more.
        ASSERT_TRUE(link->SendToHost(1, StopMonitoringFrame(1, 1)));
        WaitForSilence(1200ms);
        now += kMonitorSilence;
        const auto r = debug->Tick(1);
        ASSERT_TRUE(r.askedAgain) << "round " << round;
        if (!Reported(1500ms)) {
            ++lost;
            ADD_FAILURE() << "ask " << round + 1 << " brought no datagram within 1.5 s";
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(log.shown.empty());
}

// Debugging ends with "第1号站离线！" while the controller has only stalled (stopped, as by a long
// pause of the network): it would report the page for as long as it runs once it goes on. The
// stops owed are sent when the station is online again, or in front of the frames of the next
// switch on and off; 3 s after that no datagram of the station comes any more.
TEST_F(SamplePlantDebug, AStalledControllerIsToldToStopOnceBack)
{
    enum class Back { StopsSentWhenOnline, SwitchedOnAndOff };
    for (Back back : {Back::StopsSentWhenOnline, Back::SwitchedOnAndOff}) {
        SCOPED_TRACE(back == Back::StopsSentWhenOnline ? "stops sent when online" : "switched on and off");
        online = true;
        if (!debug->MonitorPort())
            ASSERT_TRUE(debug->OpenMonitorSocket(protocol::kBlockMonitorPort));
        ASSERT_TRUE(SwitchOn()) << (log.shown.empty() ? "" : log.shown.back().text);
        log.shown.clear();
        ASSERT_TRUE(ReceiveAndTick(1).ran) << "the page is reported";

        ASSERT_TRUE(station->signal(SIGSTOP));
        online = false;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(debug->Tick(1).wentOffline, i == 2);
        EXPECT_EQ(running, 0);
        EXPECT_TRUE(debug->StopsPending());
        EXPECT_FALSE(debug->SendPendingStops()) << "offline: nothing is sent";
        ASSERT_TRUE(station->signal(SIGCONT));
        online = true;
        if (back == Back::StopsSentWhenOnline) {
            EXPECT_TRUE(debug->SendPendingStops());
        } else {
            EXPECT_EQ(debug->Toggle(1), DebugSession::Toggled::On);
            EXPECT_TRUE(ReceiveAndTick(1).ran) << "the page is reported again";
            EXPECT_EQ(debug->Toggle(1), DebugSession::Toggled::Off);
        }
        EXPECT_FALSE(debug->StopsPending());
        EXPECT_EQ(log.texts(), std::vector<std::string>{"第1号站离线！"});

        // The monitor port read by the test alone: after 3 s, nothing more comes.
        debug->CloseMonitorSocket();
        UdpSocket monitor = UdpSocket::bindShared(protocol::kBlockMonitorPort);
        const auto resumed = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - resumed < 3s)
            monitor.receive(2048, 100ms);
        int datagrams = 0;
        const auto from = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - from < 2s)
            if (auto d = monitor.receive(2048, 100ms); d && d->data.size() >= 4 && d->data[2] == 1 && d->data[3] == 0)
                ++datagrams;
        EXPECT_EQ(datagrams, 0) << "the controller still reports the page";
    }
}

} // namespace
} // namespace dcs::diagram::test
