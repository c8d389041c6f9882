// Online debugging in Dovo's window against the real controller process of the sample plant's
// station 1: "调试运行(&D)" switched on shows the PID's live output in blue beside it after a tick;
// the PID's output forced to 12.5 through the force command's two dialogs comes back forced, drawn
// red with the block filled magenta; the page changed from the statistics window brings page 2's
// outputs; three ticks with the station offline show "第1号站离线！" and end debugging. With no
// controller listening debugging stays off. The same live outputs and the offline message with the
// station states published by the live-value writer from the controller's status datagrams.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "controller/testing/process_fixture.h"
#include "diagram/online/output_forcing.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/forcing_dialogs.h"
#include "diagram/ui/online_commands.h"
#include "online_fixture.h"
#include "platform/process/process.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/network_state_area.h"

#include <QTest>

#include <cmath>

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

    PlantController controller{"debug"};
};

TEST_F(DebugOnThePlant, LiveOutputsForcingPageFollowAndOffline)
{
    const fs::path bin = std::getenv("DCS_BIN");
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
    CControlPid* pid = nullptr;
    for (const auto& o : doc().Objects())
        if (!pid)
            pid = dynamic_cast<CControlPid*>(o.get());
    ASSERT_TRUE(pid);
    ASSERT_EQ(view().m_currentPage, pid->m_page);
    pid->m_aoValues[0] = std::nan("");

    // Switched on.
    frame().UpdateCommandUI();
    QAction* debug = frame().Action(32895);
    debug->trigger();
    ASSERT_EQ(g_debugRunning, 1) << (log.shown.empty() ? "" : log.shown.back().text);
    frame().UpdateCommandUI();
    EXPECT_TRUE(debug->isChecked());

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
    CConst* constant = nullptr;
    for (const auto& o : doc().Objects())
        if (!constant)
            constant = dynamic_cast<CConst*>(o.get());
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

// No hand-filled status memory: the live-value writer publishes the station states from the
// controller's status datagrams, as in the main job.
TEST_F(DebugOnThePlant, StationStatesFromTheLiveValueWriter)
{
    const fs::path bin = std::getenv("DCS_BIN");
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
    CControlPid* pid = nullptr;
    for (const auto& o : doc().Objects())
        if (!pid)
            pid = dynamic_cast<CControlPid*>(o.get());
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
    QAction* debug = frame().Action(32895);
    debug->trigger();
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
