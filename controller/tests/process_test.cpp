// The built controller program `test`, started as the manager starts it, for a station of a
// temporary project; it is watched only through its datagrams and ended by signals.
#include "controller/station_memory.h"
#include "controller/tests/run_file_builder.h"
#include "controller/tests/station_database_fixture.h"
#include "platform/net.h"
#include "platform/process.h"
#include "platform/shm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// The environment is asked first, so one build of the test can run programs from another folder.
fs::path binFolder()
{
    if (const char* b = std::getenv("DCS_BIN"))
        return b;
    return DCS_BIN_DIR;
}

void write(const fs::path& file, const dcs::Bytes& bytes)
{
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the file is written
    // out before the controller is started.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// Other controllers on the host may send to the same port: only station 43's datagrams count.
constexpr std::int32_t kStation = 43;

std::optional<dcs::Bytes> nextStatus(dcs::UdpSocket& s, milliseconds timeout)
{
    const auto end = steady_clock::now() + timeout;
    while (steady_clock::now() < end) {
        // Only the time left is waited for, so datagrams of other stations don't extend the
        // timeout. The cast cuts fractions: 0.4 ms left becomes 0, which the max raises to 1 ms.
        const auto left = duration_cast<milliseconds>(end - steady_clock::now());
        auto d = s.receive(2048, std::max(left, milliseconds(1)));
        if (!d)
            return std::nullopt;
        if (d->data.size() >= 8 && dcs::loadLE<std::int32_t>(d->data.data() + 4) == kStation)
            return d->data;
    }
    return std::nullopt;
}

// Gives each test a fresh project folder and a shared memory prefix of its own; the tests start
// the controller themselves, so they can change the folder first.
class ControllerProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = fs::temp_directory_path() / ("dcs_ctl_process_" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        // The addresses stand on the second, fourth and sixth lines.
        std::ofstream(home / "Zalto.txt") << "DPU\n127.0.0.1\n\n127.0.0.1\n\n127.0.0.1\n";
        fixture::RunFileBuilder b;
        // The block's one input comes from pin 1 of block 10, which is the block itself.
        b.add({8, 10, {{10, 1}}, {0, 1, 0, 0, 1, 1, 1, 1}});
        write(home / "PROJECT" / "Fbd" / "ps_43.fbd", b.bytes());
        write(home / "PROJECT" / "DataBase" / "RDB_43.rdb", fixture::stationDatabase().bytes);
        shmPrefix = "dcs_test_process_" + std::to_string(getpid()) + "_";
    }
    void TearDown() override
    {
        fs::remove_all(home);
        // The controller ran with this prefix in its own environment, so it is set here before the
        // names are built for removal.
        setenv("DCS_SHM_PREFIX", shmPrefix.c_str(), 1);
        dcs::SharedMemory::remove(dcs::controller::stationMemoryName(5));
        dcs::SharedMemory::remove(dcs::controller::nexloMemoryName(5));
    }

    fs::path home;
    std::string shmPrefix;
};

TEST_F(ControllerProcess, ScansSendsStopsOnUsr1AndEndsOnTerm)
{
    dcs::UdpSocket status = dcs::UdpSocket::bind(2672, dcs::kLoopback, true);
    // Taken before the start, so the program's start-up counts towards the 1.5 s.
    const auto started = steady_clock::now();
    dcs::ChildProcess p = dcs::ChildProcess::start((binFolder() / "test").string(), {std::to_string(kStation)},
                                                   {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + shmPrefix});
    int received = 0;
    while (received < 2) {
        const auto spent = duration_cast<milliseconds>(steady_clock::now() - started);
        if (spent >= milliseconds(1500))
            break;
        // Both datagrams share one budget: when the first arrives after 600 ms, 900 ms remain for
        // the second.
        auto d = nextStatus(status, milliseconds(1500) - spent);
        if (!d)
            break;
        // The size is asserted first, which ends the test before a short datagram is read.
        ASSERT_EQ(d->size(), 44u);
        EXPECT_EQ(dcs::loadLE<std::int32_t>(d->data()), 7657);
        ++received;
    }
    EXPECT_GE(received, 2) << "status datagrams within 1.5 s";

    // The loop below drains what is still queued or under way and ends at the first 300 ms without
    // a datagram of this station.
    ASSERT_TRUE(p.signal(SIGUSR1));
    // At most a scan already under way may still send.
    while (nextStatus(status, milliseconds(300))) {
    }
    // With the 300 ms of the drain this makes 1500 ms of silence, the same span in which at least
    // two datagrams had to arrive above.
    EXPECT_FALSE(nextStatus(status, milliseconds(1200))) << "scans go on after the stop command";
    EXPECT_TRUE(p.running()) << "the stop command leaves the process up";

    // A controller whose scans are stopped must still obey SIGTERM and end with status 0.
    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

// Takes away the address file that SetUp wrote before the controller starts; the process must then
// end by itself with status 1, without a signal.
TEST_F(ControllerProcess, MissingAddressFileEndsTheProcess)
{
    fs::remove(home / "Zalto.txt");
    dcs::ChildProcess p = dcs::ChildProcess::start((binFolder() / "test").string(), {std::to_string(kStation)},
                                                   {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + shmPrefix});
    EXPECT_EQ(p.wait(milliseconds(5000)), 1);
}

} // namespace
