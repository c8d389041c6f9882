// The built program `test` obeys command frames on its port 6300 + station: DRV freezes and
// runs it, as its controller status datagrams on 3333 show.
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/process_fixture.h"
#include "controller/testing/run_file_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

using dcs::runfile::TypeCode;

using namespace std::chrono;
using fixture::Frame;

namespace {

// A station number no other test of the system uses, so that programs of other test runs on the
// same host do not answer.
constexpr std::int32_t kStation = 47;

// The run flag of this station's next controller status datagram, or -1 when none comes.
int nextRunFlag(dcs::UdpSocket& status)
{
    auto d = fixture::nextOfStation(status, kStation, milliseconds(2000), 10);
    return d ? dcs::loadLE<std::uint16_t>(d->data() + 8) : -1;
}

TEST(CommandProcess, DrvFreezesAndRunsTheProgram)
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::CONST, 1, {}, {0, 5}});
    const fixture::ControllerProject project(
        "cmd_process", kStation, "IP Address:\n127.0.0.1\nbcAddr:\n127.0.0.1\nComAddr:\n127.0.0.1\n", b.bytes());

    dcs::UdpSocket status = dcs::UdpSocket::bind(3333, dcs::kLoopback, true);
    dcs::ChildProcess p = project.start();
    fixture::ProcessEnder ender(p);
    auto send = [](const dcs::Bytes& frame) {
        auto c = fixture::connectCommandPort(kStation, seconds(5));
        return c && c->sendAll(frame);
    };
    EXPECT_EQ(nextRunFlag(status), 1);
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(0).i32(0)));
    int flag = 1;
    for (int i = 0; i < 4 && flag == 1; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 0) << "frozen within a few scans";
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(1).i32(0)));
    for (int i = 0; i < 4 && flag == 0; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 1);

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

} // namespace
