// The sample plant on one host, as the main job starts it: the launcher and alarm stand-ins, the
// controller processes of both stations, the live-value writer and Quenda run as processes, the
// simulator host stand-in publishes its areas, and Nexlo's main frame and Probex run in this
// process, listening beside the writer (and beside this test's own receiver) on the ports the
// controllers send to. Each does its job while the others run: a freeze from the simulator host
// freezes both controllers and a run resumes them; Nexlo's strip and Probex show the true run and
// online states; stopping station 2 is seen by Probex, by the writer's state area (which the
// operator stations read) and by Nexlo within seconds; Quenda records; Nexlo's automatic matching
// pairs the simulator host's points with the controller points of their names.
#include "diagnosis/ui/probex_app.h"
#include "history/files/history_paths.h"
#include "history/testing/free_history_ports.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/shm.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/io_value_datagram.h"
#include "protocol/network_state_area.h"
#include "simulator/frame/nexlo_session.h"
#include "simulator/testing/recording_log.h"
#include "simulator/transfer/auto_match.h"
#include "simulator/ui/main_frame.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace dcs {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The online flag of a station in the writer's state area, as the operator stations read it.
std::optional<std::int32_t> publishedOnline(std::int32_t station)
{
    if (!SharedMemory::exists(protocol::kNetworkStateAreaName))
        return std::nullopt;
    const SharedMemory area =
        SharedMemory::open(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize, SharedMemory::Access::ReadOnly);
    protocol::NetworkStateWalk walk(ByteView(area.data(), area.size()));
    while (const auto block = walk.next())
        if (block->station == station)
            return block->online;
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// The stations from which this test's own receiver took IO value and controller status datagrams.
struct OwnReceiver {
    UdpSocket io = UdpSocket::bindShared(protocol::kIoValuePort);
    UdpSocket status = UdpSocket::bindShared(protocol::kControllerStatusPort);
    std::set<std::int32_t> ioStations, statusStations;
    void drain()
    {
        while (auto d = io.receive(2000, 0ms))
            if (const auto p = protocol::decodeIoValuePacket(d->data))
                ioStations.insert(p->station);
        while (auto d = status.receive(600, 0ms))
            if (const auto p = protocol::decodeControllerStatusPacket(d->data))
                statusStations.insert(p->station);
    }
};

TEST(PlantOnOneHost, EveryProgramHearsTheControllersAndDoesItsJobBesideTheOthers)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"Ignivo", "Alarm", "live_value_writer", "Quenda", "simhost"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    const auto run = [&](const std::string& program, const std::vector<std::string>& args) {
        return ChildProcess::start((plant.bin() / program).string(), args, plant.environment()).wait(60s);
    };
    ::setenv("DCS_HISTORY_PORT_OFFSET", std::to_string(history::testing::freeHistoryPortOffset()).c_str(), 1);
    ::setenv("DCS_HOME", plant.home().c_str(), 1);

    // The background programs of the main job.
    plant.startProgram("Ignivo");
    plant.startProgram("Alarm");
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 30s));
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    plant.startProgram("Quenda", {"--headless"});
    OwnReceiver own;
    ChildProcess& host = plant.startProgram("simhost", {"run", (fs::path(DCS_TEST_DATA_DIR) / "../tools/simhost/sample_points.txt").string()});
    ASSERT_TRUE(QTest::qWaitFor([] { return SharedMemory::exists("Global\\mcbsh1"); }, 30000)) << "simulator host";

    // Nexlo on the sample project, beside the writer.
    simulator::testing::RecordingLog nexloLog;
    simulator::StartupHooks hooks;
    hooks.addressSource = [] { return std::vector<std::uint32_t>{kLoopback}; };
    simulator::CNexloApp nexlo(plant.home(), nexloLog, hooks);
    ASSERT_TRUE(nexlo.InitInstance("1"));
    simulator::NexloSession nexloSession(nexlo, nexloLog, simulator::SessionHooks{});
    simulator::CMainFrame nexloFrame(nexloSession);
    ASSERT_TRUE(nexloFrame.OnCreate());
    ASSERT_TRUE(nexloSession.OpenSockets());
    ASSERT_TRUE(nexloSession.NewDocument());
    nexloFrame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nexloFrame));
    const auto nexloSees = [&](bool running) {
        for (const std::int32_t n : {1, 2})
            if (nexloSession.monitor().states().published(n).online != 1 ||
                (nexloSession.monitor().words().runState(n) > 0) != running)
                return false;
        return true;
    };

    // Probex on the sample project.
    StreamLog probexBoxes, probexLines;
    diagnosis::CProbexApp probex(probexBoxes, probexLines);
    probex.SetProgramFolder(plant.home());
    ASSERT_TRUE(probex.InitInstance());
    const diagnosis::ProbexModel& model = probex.Model();

    // Every listener hears both controllers: this test's own sockets, the writer (its state area),
    // Nexlo (the run states of 3333 and the states the writer publishes) and Probex.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nexloSees(true); }, 60000))
        << "Nexlo's strip: every station online and running; its messages: " << joined(nexloLog.texts());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Station(1).Online == 1 && model.Station(2).Online == 1; }, 60000));
    EXPECT_EQ(publishedOnline(1), 1);
    EXPECT_EQ(publishedOnline(2), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        own.drain();
        return own.ioStations == std::set<std::int32_t>{1, 2} && own.statusStations == std::set<std::int32_t>{1, 2};
    }, 30000)) << "this test's receiver beside the others";
    EXPECT_TRUE(ipc::findProgramWindow("Alarm").has_value()) << "the alarm stand-in runs";

    // A freeze from the simulator host freezes both controllers; a run resumes them.
    ASSERT_EQ(run("simhost", {"post", "ModalDriver", "0", "0"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nexloSees(false); }, 30000)) << "frozen: " << joined(nexloLog.texts());
    ASSERT_EQ(run("simhost", {"post", "ModalDriver", "1", "0"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nexloSees(true); }, 30000)) << "running again: " << joined(nexloLog.texts());

    // Quenda records both stations' points meanwhile.
    const history::HistoryFolders folders(plant.home());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        std::error_code ec;
        const auto now = static_cast<std::int32_t>(std::time(nullptr));
        return fs::file_size(folders.file(history::HistoryFileFamily::NormalAnalog, now), ec) > 0;
    }, 30000)) << "Quenda's normal file of this hour";

    // Station 2 stops: Probex, the writer's area and Nexlo say so within seconds; station 1 runs on.
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_EQ(plant.stopStation(2), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return model.Station(2).Online == 0 && publishedOnline(2) == 0 &&
               nexloSession.monitor().states().published(2).online == 0;
    }, 30000));
    std::printf("station 2's stop seen by Probex, the writer and Nexlo after %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - stopped).count()));
    EXPECT_EQ(model.Station(1).Online, 1);
    EXPECT_EQ(publishedOnline(1), 1);

    // "自动对点" pairs every simulator point of the sample with the controller point of its name.
    simulator::CNexloDoc& doc = nexloSession.doc();
    const simulator::AutoMatchResult matched = simulator::AutoMatchPoints(
        doc, doc, nexloSession.app().simulator().tables(), doc.m_stations.g_stationNumbers, true);
    EXPECT_EQ(matched.matched, 10);

    nexloFrame.closeWithoutQuestions();
    host.terminate();
    ::unsetenv("DCS_HISTORY_PORT_OFFSET");
    ::unsetenv("DCS_HOME");
}

} // namespace
} // namespace dcs
