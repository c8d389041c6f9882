// PelmonB stopped 0.2 s after 确定 on window B's "设定值增" ("MSP" of the feed-water valve's
// manual/auto station) against the sample plant's controller process, while the history station
// drops packets and busy threads load every processor: the step and its release ("HAO") reach the
// station in that order before the program ends, so the set value ends one step up and stays there
// (the release never came, and the held key ramped the set value on by itself).
#include "platform/process/testing/held_stop_signal.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/process/testing/busy_threads.h"
#include "protocol/block_monitor_datagram.h"
#include "sample_plant/testing/sample_plant_processes.h"
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/core/block_index.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/app/testing/pelmonb_started.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/pelmonb/ui/testing/message_log.h"
#include "station/ui/orderly_close.h"
#include "station/ui/testing/modal_script.h"

#include "graphics/model/type_codes.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

using namespace dcs;
using namespace dcs::station::pelmonb;
using namespace std::chrono_literals;

namespace {

TEST(PelmonBStopOnThePlant, AStopAfterTheConfirmationLeavesNoKeyHeldAtTheController)
{
    const dcs::processtest::SavedStopSignals savedStopSignals; // given back for the tests after this one
    dcs::ui::holdStopSignals(); // as PelmonB's main does first
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    if (const std::string missing = plant.missingPrograms(); !missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());

    // The manual/auto station of station 1, as the faceplate file names it.
    station::StationTables index;
    std::ostringstream logText;
    StreamLog log{&logText};
    index.stationNumbers = {1, 2};
    index.PresetBlockTables();
    station::LoadBlockIndex(index, plant.home(), log);
    ASSERT_EQ(index.blockTables[3].count, 1) << "the feed-water valve's manual/auto station";
    const std::int32_t anms = index.blockTables[3].entries[0].blockNumber;

    // The view's picture opens window B, which holds the confirmed "设定值增".
    const std::filesystem::path graph = plant.home() / "Project" / "Graph";
    std::filesystem::create_directories(graph);
    auto opener = std::make_shared<CQVButton>();
    opener->typeCode = graphics::type_code::CQVButton;
    opener->shapeRect = opener->position = {600, 100, 700, 140};
    opener->actionKind = graphics::action::Window;
    opener->command.code = "W";
    opener->windowName = "w.wnd";
    opener->popupRect = {600, 300, 900, 500};
    test::WritePicture(graph / "a.grap", {opener});
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = {10, 10, 90, 40};
    button->text = "设定值增";
    button->actionKind = graphics::action::Command;
    button->confirm = 1;
    button->prompt = "确认？";
    const Bytes step = station::commands::testing::StepFrame("MSP", 1, 0, anms, 1.0, 1.0);
    const Bytes end = station::commands::testing::HoldEndFrame("HAO", 1, 0, anms);
    button->command.code = "MSP";
    button->command.text = "MSP +001 +001";
    button->command.station = 1;
    std::ranges::copy(step, button->command.command.begin());
    button->command.commandLength = static_cast<int>(step.size());
    std::ranges::copy(end, button->command.release.begin());
    button->command.releaseLength = static_cast<int>(end.size());
    test::WritePicture(graph / "w.wnd", {button});

    // The controller of station 1, its page 1 watched.
    UdpSocket monitor = UdpSocket::bindShared(protocol::kBlockMonitorPort);
    plant.startStation(1);
    const std::optional<TcpStream> port = sampletest::watchPage(1, 1);
    ASSERT_TRUE(port) << "the controller's command port";
    const auto nextSetValue = [&] { return sampletest::nextBlockOutput(monitor, anms, 1); };
    const std::optional<float> start = nextSetValue();
    ASSERT_TRUE(start) << "block monitoring";
    station::commands::testing::DroppingListener history("127.0.0.1", station::commands::kHistoryEventPort);

    test::MessageLog boxes, lines;
    station::StationStop stop;
    auto pelmonb = std::make_unique<CPelmonBApp>(boxes, lines);
    CPelmonBView* view = test::StartWithOnePicture(*pelmonb, plant.home());
    ASSERT_NE(view, nullptr);
    CMainFrame* frame = pelmonb->MainFrame();
    PelmonStation& station = pelmonb->Shell().station;
    station.CurrentUserRights = 3;
    station.currentUser = "op";
    station.historyStationAddress = "127.0.0.1";
    station::commands::testing::OnLoopback(station.state.tables, 1, 1);

    std::optional<processtest::BusyThreads> busy;
    busy.emplace(std::max(2u, std::thread::hardware_concurrency()));
    QObject deadline;
    QTimer::singleShot(60000, &deadline, [] {
        ADD_FAILURE() << "no stop came";
        std::raise(SIGTERM);
    });
    std::optional<station::ui::test::ModalScript> script;
    QTimer::singleShot(0, qApp, [&] {
        {
            station::ui::test::ModalScript opening;
            opening.CloseUnexpected().LetGo().Ok();
            QTest::mousePress(frame->windowHandle(), Qt::LeftButton, {}, test::PointOfObject(*view, *frame, 0));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->m_popupCount == 1; }, 10000));
        const QPointer<QWidget> b = view->m_popups[0].window;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
        script.emplace().CloseUnexpected().LetGo().Then([](QWidget& box) {
            QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Ok), Qt::LeftButton);
            QTimer::singleShot(200, qApp, [] { std::raise(SIGTERM); });
        });
        QTest::mousePress(b->windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
    });
    EXPECT_EQ(stop.Run(*frame), 0);
    pelmonb.reset(); // the program's end
    busy.reset();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->Left(), 0u);

    EXPECT_TRUE(sampletest::reachesAndStays(nextSetValue, *start + 1.0f)) << "one step up from " << *start;
}

} // namespace
