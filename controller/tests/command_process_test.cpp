// The built program `test` obeys command frames on its port 6300 + station: DRV freezes and
// runs it, as its controller status datagrams on 3333 show.
#include "command_fixture.h"
#include "run_file_builder.h"
#include "station_database_fixture.h"

#include "controller/station_memory.h"
#include "platform/net.h"
#include "platform/process.h"
#include "platform/shm.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono;
using fixture::Frame;

namespace {

// DCS_BIN from the environment wins over the folder compiled in as DCS_BIN_DIR.
fs::path binFolder()
{
    if (const char* b = std::getenv("DCS_BIN"))
        return b;
    return DCS_BIN_DIR;
}

void write(const fs::path& file, const dcs::Bytes& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A station number no other test of the system uses, so that programs of other test runs on the
// same host do not answer.
constexpr std::int32_t kStation = 47;

// The run flag of this station's next controller status datagram, or -1 when none comes.
int nextRunFlag(dcs::UdpSocket& status)
{
    // The deadline is checked only between receives, and each receive may itself wait 2000 ms. If
    // another station's datagram arrives at 1900 ms, the next wait can last until 3900 ms.
    const auto until = steady_clock::now() + milliseconds(2000);
    while (steady_clock::now() < until) {
        auto d = status.receive(64, milliseconds(2000));
        if (!d)
            return -1;
        // The station number fills bytes 4 to 7 and the run flag bytes 8 and 9, so 10 bytes are
        // the least that can be read.
        if (d->data.size() >= 10 && dcs::loadLE<std::int32_t>(d->data.data() + 4) == kStation)
            return dcs::loadLE<std::uint16_t>(d->data.data() + 8);
    }
    return -1;
}

TEST(CommandProcess, DrvFreezesAndRunsTheProgram)
{
    const fs::path home = fs::temp_directory_path() / ("dcs_cmd_process_" + std::to_string(getpid()));
    // The process id in the folder name and in the prefix keeps test runs going on at the same
    // time apart.
    const std::string shmPrefix = "dcs_test_cmdproc_" + std::to_string(getpid()) + "_";
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream(home / "Zalto.txt") << "IP Address:\n127.0.0.1\nbcAddr:\n127.0.0.1\nComAddr:\n127.0.0.1\n";
    fixture::RunFileBuilder b;
    b.add({74, 1, {}, {0, 5}});
    write(home / "PROJECT" / "Fbd" / "ps_47.fbd", b.bytes());
    write(home / "PROJECT" / "DataBase" / "RDB_47.rdb", fixture::stationDatabase().bytes);

    // Bound before the program starts, so that its first status datagrams find a socket waiting.
    dcs::UdpSocket status = dcs::UdpSocket::bind(3333, dcs::kLoopback, true);
    dcs::ChildProcess p = dcs::ChildProcess::start((binFolder() / "test").string(), {"47"},
                                                   {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + shmPrefix});
    // Retries for up to 5 s while connecting fails; once connected, the result of sendAll is
    // returned as it is.
    auto send = [](const dcs::Bytes& frame) {
        const auto until = steady_clock::now() + seconds(5);
        while (steady_clock::now() < until) {
            try {
                auto c = dcs::TcpStream::connect({dcs::kLoopback, 6300 + kStation}, milliseconds(500));
                return c.sendAll(frame);
            } catch (const dcs::NetError&) {
                std::this_thread::sleep_for(milliseconds(50)); // the program is still starting
            }
        }
        return false;
    };
    // The program must be seen running first, or a later 0 would not show that DRV froze it.
    EXPECT_EQ(nextRunFlag(status), 1);
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(0).i32(0)));
    int flag = 1;
    // Datagrams sent before the command took effect may still be queued with flag 1, so up to four
    // are read. A -1 for silence also ends the loop and then fails the check.
    for (int i = 0; i < 4 && flag == 1; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 0) << "frozen within a few scans";
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(1).i32(0)));
    for (int i = 0; i < 4 && flag == 0; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 1);

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
    fs::remove_all(home);
    // The child got the prefix through its own environment; this process needs the same one to
    // name the same memory. The names carry 5, the station of the database fixture, not 47.
    setenv("DCS_SHM_PREFIX", shmPrefix.c_str(), 1);
    dcs::SharedMemory::remove(dcs::controller::stationMemoryName(5));
    dcs::SharedMemory::remove(dcs::controller::nexloMemoryName(5));
}

} // namespace
