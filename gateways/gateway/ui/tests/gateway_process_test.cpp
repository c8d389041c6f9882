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

#include <cerrno>
#include <cstring>
#include <optional>
#include <regex>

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

namespace {

// Gateway started on `device`, its standard error in a file; it ends with the test.
class RunningGateway {
public:
    RunningGateway(const std::string& device, std::filesystem::path err)
        : m_err(std::move(err)),
          m_child(ipctest::startWithStderr((std::filesystem::path(DCS_BIN_DIR) / "Gateway").string(), {}, m_err,
                                           {"DCS_COM1=" + device, "QT_QPA_PLATFORM=offscreen"}))
    {
    }
    ~RunningGateway()
    {
        if (m_child.running())
            m_child.terminate(10s);
    }
    RunningGateway(const RunningGateway&) = delete;
    RunningGateway& operator=(const RunningGateway&) = delete;
    std::string said() const { return ipctest::fileText(m_err); }
    // How often `text` stands in what it said.
    std::size_t count(const std::string& text) const
    {
        const std::string all = said();
        std::size_t n = 0;
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }
    bool waitUntilSaid(const std::string& text, std::chrono::seconds timeout) const
    {
        return ipctest::waitFor([&] { return count(text) > 0; }, timeout);
    }
    std::optional<int> terminate() { return m_child.terminate(10s); }

private:
    std::filesystem::path m_err;
    ChildProcess m_child;
};

} // namespace

// The slave's line hangs up under Gateway (as a pulled and plugged adapter's; the slave side keeps
// its pseudo-terminal): the failed write is said once on standard error with the device and the
// reason, the same device is opened again by its path at the next request, and that is said once
// writes have worked for three cycles.
TEST_F(GatewayFixture, ALineThatHangsUpIsSaidOnceAndOpenedAgain)
{
    writeDatabase();
    writeConfig();
    fillAreas();
    turbineslave::TurbineSlave slave(7);
    const auto link = home() / "ttyUSB0";
    std::filesystem::create_symlink(slave.device(), link);
    RunningGateway gateway(link.string(), home() / "gateway.txt");
    ASSERT_TRUE(slave.waitForRequests(2, 30s)) << "a read and a write";
    if (!slave.hangUp())
        GTEST_SKIP() << "this process may not hang up a terminal: " << std::strerror(errno);

    const std::string on = "Gateway: slave 7 on " + link.string();
    ASSERT_TRUE(gateway.waitUntilSaid(on + " takes writes again; ", 90s)) << gateway.said();
    // The reason is the host's timing: the hang-up before the write is sent fails the write (EIO, or
    // ECONNRESET when it meets the hang-up under way), while its reply is awaited the line sees it.
    EXPECT_EQ(gateway.count(" failed: "), 1u) << "said once: " << gateway.said();
    const std::string said = gateway.said();
    EXPECT_TRUE(std::regex_search(said, std::regex(": the write of 2 registers from 200 failed: "
                                                   "(Input/output error|Connection reset by peer|the device hung up); "
                                                   "the device is opened again for the next request\n")))
        << said;
    EXPECT_GE(slave.requests().size(), 18u);
    EXPECT_EQ(gateway.terminate(), 0);
}

// The slave program ends under Gateway and its pseudo-terminal closes: said once, and the terminal
// opened next under that name (a login's, another program's) gets no frame of Gateway, and what is
// typed there reaches its own program, not Gateway.
TEST_F(GatewayFixture, ASlaveThatEndsIsSaidOnceAndItsTerminalsNameIsLeftAlone)
{
    writeDatabase();
    writeConfig();
    fillAreas();
    auto slave = std::make_unique<turbineslave::TurbineSlave>(7);
    const std::string name = slave->device();
    RunningGateway gateway(name, home() / "gateway.txt");
    ASSERT_TRUE(slave->waitForRequests(2, 30s)) << "a read and a write";
    slave.reset();
    const std::string closed = "Gateway: the pseudo-terminal " + name + " was closed at its far end; it is not opened "
                               "again, as a terminal opened under its name since is another program's\n";
    ASSERT_TRUE(gateway.waitUntilSaid(closed, 30s)) << gateway.said();

    // The lowest free number is given: in a devpts instance of the test's own, the closed one's.
    std::vector<std::unique_ptr<turbineslave::PtyPair>> others;
    while (others.size() < 64 && (others.empty() || others.back()->device() != name))
        others.push_back(std::make_unique<turbineslave::PtyPair>());
    if (others.back()->device() != name)
        GTEST_SKIP() << name << " went to another program of this host";
    turbineslave::PtyPair& other = *others.back();
    const std::string typed = "ls -l /home/operator\r";
    other.write(Bytes(typed.begin(), typed.end()));
    // Gateway asks once a second, and reads every six: over eight seconds no byte of it comes.
    EXPECT_EQ(turbineslave::hexText(other.read(8s)), "") << "no frame of Gateway reached the terminal";
    const Bytes got = other.readNear(5s);
    EXPECT_EQ(std::string(got.begin(), got.end()), typed) << "all that was typed reached the terminal's program";
    const std::string on = "Gateway: slave 7 on " + name;
    ASSERT_TRUE(gateway.waitUntilSaid(on + ": the read of 3 registers from 100 failed: ", 30s)) << gateway.said();
    EXPECT_EQ(gateway.count(closed), 1u) << gateway.said();
    EXPECT_EQ(gateway.count(": the read of "), 1u) << gateway.said();
    EXPECT_EQ(gateway.count(": the write of "), 1u) << gateway.said();
    EXPECT_EQ(gateway.terminate(), 0);
}
