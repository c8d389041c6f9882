// The live-value writer as a process on the sample plant: with both controller processes running
// it keeps their values in the areas at the positions the operator station reads, publishes both
// stations online in "NSShareMapping" and tells the window published under
// Turvel's "Initialization"/"ClassName" with the broadcast "NSGetData"; Nexlo's station monitor takes the states
// from the area and binds no status port while the writer holds "NetStateThreadRun"; a stopped
// controller turns its station offline within 5 s; SIGTERM ends the writer with every station
// offline and the lock free, so that Nexlo monitors by itself again.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/lock/file_lock.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "protocol/network_state_area.h"
#include "simulator/stations/station_monitor.h"
#include "station/core/display_refresh.h"
#include "station/core/station_startup.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <map>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

// The published block of each station in the area, by station number.
std::map<int, protocol::NetworkStateBlock> Blocks(const SharedMemory& area)
{
    std::map<int, protocol::NetworkStateBlock> out;
    protocol::NetworkStateWalk walk(ByteView(area.data(), area.size()));
    while (const auto b = walk.next())
        out[b->station] = *b;
    return out;
}

bool Online(const SharedMemory& area, int station)
{
    const auto blocks = Blocks(area);
    const auto it = blocks.find(station);
    return it != blocks.end() && it->second.online == 1;
}

struct WriterOnThePlant : ::testing::Test {
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;

    void SetUp() override
    {
        const std::string missing = plant.missingPrograms({"live_value_writer"});
        if (!missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
    }
};

TEST_F(WriterOnThePlant, PublishesStationStatesAndTellsTheOperatorStation)
{
    ASSERT_TRUE(registry::writeProfileString("Local KR7700 DCS", "Turvel", "Initialization", "ClassName",
                                             "TurvelStandIn"));
    ipc::WindowClass turvel("TurvelStandIn");
    for (int n : {1, 2})
        plant.startStation(n);
    ChildProcess& writer = plant.startProgram("live_value_writer");

    ASSERT_TRUE(ipctest::waitFor([] { return SharedMemory::exists(protocol::kNetworkStateAreaName); }, 10s));
    SharedMemory area = SharedMemory::open(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize,
                                           SharedMemory::Access::ReadOnly);
    ASSERT_TRUE(ipctest::waitFor([&] { return Online(area, 1) && Online(area, 2); }, 15s))
        << "both controllers report";
    const auto blocks = Blocks(area);
    ASSERT_EQ(blocks.size(), 2u);
    protocol::NetworkStateBlock one = blocks.at(1);
    EXPECT_EQ(one.cards.size(), static_cast<std::size_t>(one.itemCount));
    for (const auto& card : one.cards)
        EXPECT_EQ(card.flags, 0x1D);
    one.cards.clear();
    one.itemCount = 0;
    EXPECT_EQ(one, (protocol::NetworkStateBlock{1, 2, -1, 1, 1, 1, 1, -1, -1, 0, 1, 1, {}, 0, 0, 1}))
        << "master unit 2, no partner; address number from 192.168.1.1; loopback reports count for both "
           "networks";
    EXPECT_EQ(protocol::decodeNetworkStateHeader(ByteView(area.data(), area.size())),
              (protocol::NetworkStateHeader{1, 1}));

    // The operator station's window is told.
    pollfd p{turvel.fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1) << "NSGetData within a second or two";
    const auto message = turvel.receive();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->name, "NSGetData");

    // Nexlo's monitor reads the area and binds no station status port while the writer runs.
    std::atomic<bool> refresh{true};
    simulator::CommMessageRing ring(refresh);
    simulator::AddressBook addresses;
    StreamLog log;
    simulator::StationMonitor monitor(addresses, ring, log, [] { return std::vector<std::int32_t>{1, 2}; },
                                      simulator::StationMonitorPorts{0, 0});
    monitor.OnStateTimer();
    EXPECT_TRUE(monitor.sharedArea());
    EXPECT_FALSE(monitor.ownMonitoring());
    EXPECT_EQ(monitor.stationStatusPort(), 0);
    EXPECT_EQ(monitor.states().published(1).online, 1);
    EXPECT_EQ(monitor.states().published(2).aliveA, 1);

    // A stopped controller: its station goes offline within 5 s, the other stays online.
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_EQ(plant.stopStation(1), 0);
    ASSERT_TRUE(ipctest::waitFor([&] { return !Online(area, 1); }, 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 5s);
    EXPECT_TRUE(Online(area, 2));

    // The writer's orderly end: every station offline, the lock free, Nexlo monitors by itself.
    EXPECT_EQ(writer.terminate(3000ms), 0);
    EXPECT_FALSE(Online(area, 2));
    EXPECT_TRUE(FileLock::tryAcquire(namedLockPath("NetStateThreadRun")).has_value());
    monitor.OnStateTimer();
    EXPECT_TRUE(monitor.ownMonitoring());
    EXPECT_FALSE(monitor.sharedArea());
    monitor.Stop();
}

// The controllers' values reach the areas at the positions the operator station reads them from:
// its start-up and refresh (station/core) find the sample plant's values and the pump's drive.
TEST_F(WriterOnThePlant, ValuesAtTheirListPositions)
{
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    ASSERT_TRUE(ipctest::waitFor([] { return SharedMemory::exists(protocol::kNetworkStateAreaName); }, 10s));

    // The station's own start-up: users, picture configuration, point database and faceplate index.
    station::OperatorStation turvel;
    StreamLog log;
    ASSERT_EQ(station::InitialUpdate(turvel, plant.home(), log, log), station::StartupStop::None);
    station::LiveValueViews views;
    views.Open();
    ASSERT_EQ(views.failed(), 0u);

    // The pump's drive of station 1 (device block of the sample) and the shared value of station 2.
    const station::BlockValueTable& devices = turvel.state.tables.blockTables[0];
    ASSERT_EQ(devices.count, 1);
    const station::BlockValueEntry pump = devices.entries[0];
    EXPECT_EQ(pump.station, 1);
    const auto refreshed = [&] {
        station::RefreshLiveValues(turvel.state, station::RefreshViews::Of(views), 0);
        const auto am = turvel.state.points.Find(station::PointKind::AM, sample::kSharedPoint);
        return am && am->live.value == sample::kSharedValue &&
               turvel.state.tables.BlockValue(1, 0, pump.blockNumber).value_or(0) != 0;
    };
    EXPECT_TRUE(ipctest::waitFor(refreshed, 10s)) << "station 2's AM point and station 1's drive";
    // Every point of a running station carries its own number at its list position.
    for (std::size_t k = 0; k < station::kPointKinds; ++k) {
        const protocol::PointAreaReader area(static_cast<protocol::IoRecordKind>(k), views.PointArea(k));
        const auto list = turvel.state.points.Of(static_cast<station::PointKind>(k));
        EXPECT_EQ(area.count(), list.size()) << k;
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(area.at(i).pointNumber, list[i].pointNumber) << "kind " << k << " position " << i;
    }
}

TEST_F(WriterOnThePlant, ASecondWriterDoesNotStart)
{
    ChildProcess& first = plant.startProgram("live_value_writer");
    ASSERT_TRUE(ipctest::waitFor([] { return SharedMemory::exists(protocol::kNetworkStateAreaName); }, 10s));
    ASSERT_TRUE(ipctest::waitFor([] { return !FileLock::tryAcquire(namedLockPath("NetStateThreadRun")); }, 10s));
    ChildProcess second = ChildProcess::start((plant.bin() / "live_value_writer").string(), {}, plant.environment());
    EXPECT_EQ(second.wait(10s), 1) << "the lock is held";
    EXPECT_TRUE(first.running());
}

} // namespace
