// A hold button of Turvel's view clicked 30 times against the sample plant's controller process,
// which serves its connections side by side, while busy threads load every processor: each click's
// "MSP" step and its release ("HAO") must reach the manual/auto station in that order, or the
// station's set-point key stays held and its set value ramps on by itself. The set value ends 30
// steps up and stays there.
#include "graphics/model/type_codes.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/process/testing/busy_threads.h"
#include "protocol/block_monitor_datagram.h"
#include "sample_plant/testing/sample_plant_processes.h"
#include "station/commands/tests/road_fakes.h"
#include "station/core/block_index.h"
#include "station/turvel/tests/actions_view.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace dcs::station {
namespace {

TEST(HoldButtonOnThePlant, ThirtyClicksBesideBusyThreadsLeaveNoCommandStanding)
{
    sampletest::SamplePlantProcesses plant;
    if (const std::string missing = plant.missingPrograms(); !missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());

    test::ActionsView v(plant.home(), std::make_unique<commands::TcpCommandLink>(),
                        std::make_unique<commands::SystemCommandClock>());
    StationTables& tables = v.station.station.state.tables;
    std::ostringstream logText;
    StreamLog log{&logText};
    tables.stationNumbers = {1, 2};
    tables.PresetBlockTables();
    LoadBlockIndex(tables, plant.home(), log);
    ASSERT_EQ(tables.blockTables[3].count, 1) << "the feed-water valve's manual/auto station";
    const std::int32_t anms = tables.blockTables[3].entries[0].blockNumber;
    commands::testing::OnLoopback(tables, 1, 1);

    UdpSocket monitor = UdpSocket::bindShared(protocol::kBlockMonitorPort);
    plant.startStation(1);
    const std::optional<TcpStream> port = sampletest::watchPage(1, 1);
    ASSERT_TRUE(port) << "the controller's command port";
    // The set value of the station in the next datagram.
    const auto nextSetValue = [&] { return sampletest::nextBlockOutput(monitor, anms, 1); };
    const std::optional<float> start = nextSetValue();
    ASSERT_TRUE(start) << "block monitoring";

    auto button = v.Add(test::MakeButton(graphics::action::Command, {100, 100, 200, 140}, "设定值增"));
    const Bytes step = commands::testing::StepFrame("MSP", 1, 0, anms, 1.0, 1.0);
    const Bytes end = commands::testing::HoldEndFrame("HAO", 1, 0, anms);
    button->command.code = "MSP";
    button->command.text = "MSP +001 +001";
    std::ranges::copy(step, button->command.command.begin());
    button->command.commandLength = static_cast<int>(step.size());
    std::ranges::copy(end, button->command.release.begin());
    button->command.releaseLength = static_cast<int>(end.size());

    {
        const processtest::BusyThreads busy(std::max(2u, std::thread::hardware_concurrency()));
        for (int click = 0; click < 30; ++click)
            v.Click(*button);
    }

    EXPECT_TRUE(sampletest::reachesAndStays(nextSetValue, *start + 30.0f)) << "30 steps up from " << *start;
}

} // namespace
} // namespace dcs::station
