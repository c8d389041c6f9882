// Online debugging against the real controller process of the sample plant's station 1: switched
// on, the outputs of the watched page reach the blocks after one tick; a forced output comes back
// forced with its value; following the page to page 2 brings that page's blocks; three ticks with
// the station offline end debugging with "第1号站离线！".
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/online/debug_session.h"
#include "diagram/online/output_forcing.h"
#include "diagram/online/tests/online_fixture.h"
#include "platform/process/process.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/project/sample_project.h"

#include <gtest/gtest.h>

#include <cmath>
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

} // namespace
} // namespace dcs::diagram::test
