// The station state monitor: the source chosen by the lock probe (another program's area while it
// holds the lock, Nexlo's own monitoring when it does not), and the own monitoring and the
// controller status listener receiving on loopback.
#include "platform/lock/file_lock.h"
#include "simulator/stations/station_monitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

namespace dcs::simulator {
namespace {

using namespace std::chrono_literals;

class NexloStationMonitor : public ::testing::Test {
protected:
    NexloStationMonitor() : ring(refresh)
    {
        std::random_device rd;
        prefix = "nexlo_monitor_" + std::to_string(rd()) + "_";
        setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
        addresses.update([](ControllerAddresses& a) {
            a.peerAddress = "127.0.0.1";
            a.setNetworkFrom("127.0.0.1");
        });
    }
    ~NexloStationMonitor() override
    {
        monitor.Stop();
        SharedMemory::remove(kStateAreaName);
        std::filesystem::remove(namedLockPath(kStateLockName));
    }

    template <class F>
    static bool eventually(F done)
    {
        for (int i = 0; i < 3000 && !done(); ++i) // up to 30 s: the machine may be busy
            std::this_thread::sleep_for(10ms);
        return done();
    }

    std::string prefix;
    std::atomic<bool> refresh{true};
    CommMessageRing ring;
    AddressBook addresses;
    StreamLog log;
    StationMonitor monitor{addresses, ring, log, [] { return std::vector<std::int32_t>{3, 2}; },
                           StationMonitorPorts{0, 0}};
};

TEST_F(NexloStationMonitor, AnotherProgramsAreaWhileItHoldsTheLock)
{
    SharedMemory area = SharedMemory::createOrOpen(kStateAreaName, kNetworkStateBytes);
    // The block of the first station of the list (3): online, alive on A.
    std::uint8_t* b = area.data() + kNetworkStateHeader;
    const std::int32_t words[9] = {3, 2, 5, 7, 1, 0, 1, 1, -1};
    for (int i = 0; i < 9; ++i)
        storeLE<std::int32_t>(b + 4 * i, words[i]);
    {
        auto held = FileLock::tryAcquire(namedLockPath(kStateLockName));
        ASSERT_TRUE(held);
        monitor.OnStateTimer();
        EXPECT_FALSE(monitor.ownMonitoring());
        EXPECT_EQ(monitor.stationStatusPort(), 0);
        EXPECT_TRUE(monitor.sharedArea());
        const StationStateRecord r = monitor.states().published(3);
        EXPECT_EQ(r.online, 1);
        EXPECT_EQ(r.aliveA, 1);
        EXPECT_EQ(r.addressNumber, 7);
        EXPECT_EQ(r.kind2AliveB, -1);
    }
    // The program has ended: the next tick starts the own monitoring.
    monitor.OnStateTimer();
    EXPECT_TRUE(monitor.ownMonitoring());
    EXPECT_NE(monitor.stationStatusPort(), 0);
    EXPECT_FALSE(monitor.sharedArea());
}

TEST_F(NexloStationMonitor, OwnMonitoringAndControllerStatusOnLoopback)
{
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(eventually([&] { return monitor.stationStatusPort() != 0; }));
    auto sender = UdpSocket::sender();
    const Bytes status = {0x53, 0x08, 20, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x08};
    const Bytes report = {0xE9, 0x1D, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, // magic, station 2, one piece
                          1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,                     // kind 1, value 2
                          0xBF, 0x04, 0, 0};                                      // 1215
    EXPECT_TRUE(eventually([&] {
        sender.sendTo({kLoopback, monitor.controllerStatusPort()}, status);
        sender.sendTo({kLoopback, monitor.stationStatusPort()}, report);
        return monitor.words().runState(2) > 0 && monitor.states().working(2).stationAge == 0;
    }));
    monitor.AgeingTick();
    EXPECT_EQ(monitor.states().published(2).online, 1);
    EXPECT_EQ(monitor.states().published(2).aliveA, 1);
}

} // namespace
} // namespace dcs::simulator
