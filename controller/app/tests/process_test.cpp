// The built controller program `test`, started as the manager starts it, for a station of a
// temporary project; it is watched only through its datagrams and ended by signals.
#include "controller/testing/process_fixture.h"
#include "controller/testing/run_file_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>

using dcs::runfile::TypeCode;

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// Other controllers on the host may send to the same port: only station 43's datagrams count.
constexpr std::int32_t kStation = 43;

std::optional<dcs::Bytes> nextStatus(dcs::UdpSocket& s, milliseconds timeout)
{
    return fixture::nextOfStation(s, kStation, timeout);
}

dcs::Bytes runFile()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::ADD, 10, {{10, 1}}, {0, 1, 0, 0, 1, 1, 1, 1}});
    return b.bytes();
}

class ControllerProcess : public ::testing::Test {
protected:
    fixture::ControllerProject project{"ctl_process", kStation, "DPU\n127.0.0.1\n\n127.0.0.1\n\n127.0.0.1\n",
                                       runFile()};
};

TEST_F(ControllerProcess, ScansSendsStopsOnUsr1AndEndsOnTerm)
{
    dcs::UdpSocket status = dcs::UdpSocket::bind(2672, dcs::kLoopback, true);
    dcs::ChildProcess p = project.start();
    fixture::ProcessEnder ender(p);
    // Two status datagrams of running scans (the time-out is generous: the machine may be busy).
    for (int received = 0; received < 2; ++received) {
        auto d = nextStatus(status, milliseconds(30000));
        ASSERT_TRUE(d) << "status datagram " << received + 1;
        ASSERT_EQ(d->size(), 44u);
        EXPECT_EQ(dcs::loadLE<std::int32_t>(d->data()), 7657);
    }

    ASSERT_TRUE(p.signal(SIGUSR1));
    // At most a scan already under way may still send.
    while (nextStatus(status, milliseconds(300))) {
    }
    EXPECT_FALSE(nextStatus(status, milliseconds(1200))) << "scans go on after the stop command";
    EXPECT_TRUE(p.running()) << "the stop command leaves the process up";

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

TEST_F(ControllerProcess, MissingAddressFileEndsTheProcess)
{
    fs::remove(project.home / "Zalto.txt");
    dcs::ChildProcess p = project.start();
    fixture::ProcessEnder ender(p);
    EXPECT_EQ(p.wait(milliseconds(5000)), 1);
}

} // namespace
