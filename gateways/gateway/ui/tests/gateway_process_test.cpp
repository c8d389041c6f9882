// The program Gateway as a process: on the stand-in slave's pseudo-terminal, with hand-filled
// live-value areas and a launcher window of the test, it reads the AM registers, hands their values
// to the launcher as "FR77" and writes the scaled AI and TC values; SIGTERM ends it in order.
#include "gateway_fixture.h"

#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/window_message.h"
#include "platform/process/process.h"
#include "protocol/launcher_write_list.h"
#include "sample_plant/turbine_slave/turbine_slave.h"

using namespace dcs;
using namespace dcs::gatewaytest;
using namespace std::chrono_literals;

TEST_F(GatewayFixture, GatewayReadsHandsOverAndWrites)
{
    writeDatabase();
    writeConfig();
    fillAreas();
    turbineslave::TurbineSlave slave(7);
    slave.setRegister(100, 0x8000);
    slave.setRegister(101, 0x4000);
    slave.setRegister(102, 0x1234);
    ipctest::LauncherEndpoint launcher;

    const auto gateway = std::filesystem::path(DCS_BIN_DIR) / "Gateway";
    ChildProcess child = ChildProcess::start(gateway.string(), {}, {"DCS_COM1=" + slave.device(),
                                                                   "QT_QPA_PLATFORM=offscreen"});
    // The first read comes 6 s after the start, the first write a second later.
    ASSERT_TRUE(slave.waitForRequests(2, 30s));
    const auto requests = slave.requests();
    EXPECT_EQ(turbineslave::hexText(requests[0]), "07 03 00 64 00 03 44 72");
    EXPECT_EQ(turbineslave::hexText(requests[1]), "07 10 00 C8 00 02 04 80 00 FF FF C8 A1");
    EXPECT_EQ(slave.reg(200), 0x8000);
    EXPECT_EQ(slave.reg(201), 0xFFFF);

    std::optional<ipc::WindowMessage> m = launcher.next(10s);
    ASSERT_TRUE(m);
    ASSERT_TRUE(ipc::isCopyData(*m, ipc::copyDataTag("FR77")));
    const auto list = protocol::decodeLauncherWriteList(m->data);
    ASSERT_TRUE(list) << list.error().message();
    ASSERT_EQ(list->entries.size(), 2u) << "the unbound NOPE is not handed over";
    EXPECT_EQ(list->entries[0].pointNumber, 11);
    EXPECT_FLOAT_EQ(list->entries[0].value, 100.0f);
    EXPECT_EQ(list->entries[1].pointNumber, 12);
    EXPECT_FLOAT_EQ(list->entries[1].value, 50.0f);

    EXPECT_EQ(child.terminate(10s), 0) << "SIGTERM closes the frame in order";
}

// The slave program ends under Gateway and its device goes: the first failed write and the first
// failed read are said once each on standard error, with the device and the reason, however long
// it lasts. A slave back on the device's path is read and written again without a restart, and
// that is said too once it has lasted three cycles.
TEST_F(GatewayFixture, ASlaveThatEndsIsSaidOnceAndReadAgainWhenItIsBack)
{
    writeDatabase();
    writeConfig();
    fillAreas();
    auto slave = std::make_unique<turbineslave::TurbineSlave>(7);
    const auto link = home() / "ttyUSB0";
    std::filesystem::create_symlink(slave->device(), link);
    const auto err = home() / "gateway.txt";
    const auto gateway = std::filesystem::path(DCS_BIN_DIR) / "Gateway";
    ChildProcess child = ipctest::startWithStderr(gateway.string(), {}, err,
                                                  {"DCS_COM1=" + link.string(), "QT_QPA_PLATFORM=offscreen"});
    struct EndsWithTheTest {
        ChildProcess& child;
        ~EndsWithTheTest()
        {
            if (child.running())
                child.terminate(10s);
        }
    } ends{child};
    ASSERT_TRUE(slave->waitForRequests(2, 30s)) << "a read and a write";
    slave.reset();
    std::filesystem::remove(link);

    const std::string on = "Gateway: slave 7 on " + link.string();
    const std::string readFailed = on + ": the read of 3 registers from 100 failed: cannot open the device again: " +
                                   link.string() + ": No such file or directory; nothing is handed over until a "
                                                   "read is answered\n";
    const auto count = [&](const std::string& text) {
        const std::string all = ipctest::fileText(err);
        std::size_t n = 0;
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    };
    ASSERT_TRUE(ipctest::waitFor([&] { return count(readFailed) == 1; }, 30s)) << ipctest::fileText(err);
    EXPECT_EQ(count(on + ": the write of 2 registers from 200 failed: "), 1u) << ipctest::fileText(err);

    turbineslave::TurbineSlave back(7);
    std::filesystem::create_symlink(back.device(), link);
    ASSERT_TRUE(back.waitForRequests(2, 30s)) << ipctest::fileText(err);
    EXPECT_TRUE(ipctest::waitFor([&] { return count(on + " takes writes again; ") == 1; }, 90s))
        << ipctest::fileText(err);
    EXPECT_EQ(count(on + " answers reads again; "), 1u);
    EXPECT_EQ(count(readFailed), 1u) << "said once while it lasted";
    EXPECT_EQ(count(": the write of "), 1u);
    EXPECT_EQ(child.terminate(10s), 0);
}
