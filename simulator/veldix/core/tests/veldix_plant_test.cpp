// The link against the controller processes of the sample plant (stations 1 and 2) on loopback,
// with the simulator stand-in: a value set with the stand-in's tool reaches station 2's AI 4 (seen
// in its IO value datagram), and the controller's AO 42 (wired to AI 4 by the diagram) comes back
// into the stand-in's variable; the instructor's run command word runs and freezes the
// controllers; and their reply to an initial-condition save reaches the log while idle connections
// hold the reply port beyond its bound.
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/process/testing/scoped_environment.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/io_value_datagram.h"
#include "sample_plant/project/sample_project.h"
#include "simulator/veldix/core/instructor_commands.h"
#include "simulator/veldix/core/network_supervision.h"
#include "simulator/testing/port_holders.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/zemfi_area/zemfi_area.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

namespace dcs::veldix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::LinkFixture;
using testing::ProgramFolder;

int runProgram(const fs::path& program, const std::vector<std::string>& args, const std::vector<std::string>& env = {})
{
    auto child = ChildProcess::start(program.string(), args, env);
    return child.wait(30s).value_or(-1);
}

std::optional<double> ioValue(ByteView d, int station, protocol::IoRecordKind kind, int point)
{
    const auto packet = protocol::decodeIoValuePacket(d);
    if (!packet || packet->station != station)
        return std::nullopt;
    for (const auto& r : packet->records)
        if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&r); a && a->kind == kind && a->pointId == point)
            return a->value;
    return std::nullopt;
}

class VeldixPlant : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* binText = std::getenv("DCS_BIN");
        const char* data = std::getenv("DCS_TEST_DATA");
        ASSERT_NE(binText, nullptr);
        ASSERT_NE(data, nullptr);
        bin = binText;
        for (const char* program : {"test", "zemfi.so", "zemfi_tool"})
            if (!fs::exists(bin / program))
                GTEST_SKIP() << program << " is not built";
        setenv("ZEMFI_LIBRARY", (bin / "zemfi.so").c_str(), 1);
        root = folder.root();
        ASSERT_TRUE(sample::WriteSampleProject(root));
        const fs::path rdb = pointDatabasePath(root);
        folder.write("Zalto.txt", "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n");
        fs::copy_file(rdb, root / kStationDatabaseFile);
        // Simulator AO 20 feeds station 2's AI 4 (HFE10CP001); its AO 42 (HFE10AA101) comes back into
        // simulator AI 21: library indexes 21 and 22. Command word 0 runs and freezes the controllers.
        folder.write("MMI.LST", "AO\tSIM_AI4\tHFE10CP001\t20\r\nAI\tSIM_AO42\tHFE10AA101\t21\r\n"
                                "AO\tSIM_RUN\t-\t0\r\n");

        const char* prefix = std::getenv("DCS_SHM_PREFIX");
        env = {"DCS_HOME=" + root.string(), std::string("DCS_SHM_PREFIX=") + prefix};
        for (const char* n : {"1", "2"})
            controllers.push_back(ChildProcess::start((bin / "test").string(), {n}, env));

        f = std::make_unique<LinkFixture>(folder, "127.0.0.1", "127.0.0.1", ProgramPorts{});
        VeldixLink& link = *f->link;
        link.LoadControllerAddresses([](AddressDialog& dlg) { return !dlg.OnOK(); });
        EXPECT_EQ(link.addresses().snapshot()->peerAddress, "127.0.0.1");
        ASSERT_TRUE(link.OpenDocument(startDocumentPath(root)));
        ASSERT_EQ(link.links().AI.count(), 1);
        ASSERT_EQ(link.links().AO.count(), 1);
        const auto failed = link.OpenSockets();
        ASSERT_FALSE(failed) << *failed;
    }
    // The instructor commands to the controllers, once both are online (their status datagrams on
    // UDP 2672).
    void startCommands()
    {
        CVELDIX_COM_W8DCSDoc& doc = *f->link->document();
        supervision = std::make_unique<NetworkSupervision>(
            f->link->log(), f->link->addresses(),
            [&doc] {
                std::vector<StationAddressText> s;
                for (const std::int32_t n : doc.m_database.StationNumbers)
                    s.push_back({n, ""});
                return s;
            },
            std::function<void(const std::string&)>{});
        supervision->AfterDatabaseRead();
        ASSERT_EQ(supervision->source(), NetworkSupervision::Source::Own);
        ASSERT_TRUE(testing::eventually([&] {
            return supervision->tables().published(1).Online == 1 && supervision->tables().published(2).Online == 1;
        }, 20s)) << "no station status from the controllers";
        commands = std::make_unique<InstructorCommandSender>(f->link->messageLog(), f->link->addresses(),
                                                             supervision->tables(),
                                                             [&doc] { return doc.m_database.StationNumbers; });
    }
    void TearDown() override
    {
        if (commands)
            commands->WaitIdle();
        if (supervision)
            supervision->Stop();
        if (f)
            f->link->OnCommStop();
        for (auto& c : controllers)
            c.terminate(3000ms);
    }

    // Reply connections that end no line are closed after 3 s, for this case alone.
    processtest::ScopedEnvironment replyIdle{"DCS_REPLY_IDLE_TIMEOUT_S", "3"};
    ProgramFolder folder;
    fs::path bin, root;
    std::vector<std::string> env;
    std::vector<ChildProcess> controllers;
    std::unique_ptr<LinkFixture> f;
    std::unique_ptr<NetworkSupervision> supervision;
    std::unique_ptr<InstructorCommandSender> commands;
};

TEST_F(VeldixPlant, ValuesReachTheControllerAndComeBackIntoTheSimulator)
{
    VeldixLink& link = *f->link;
    UdpSocket io = UdpSocket::bind(protocol::kIoValuePort, 0, true);
    link.OnCommStart();

    // The stand-in's tool sets the simulator variable by its name.
    ASSERT_EQ(runProgram(bin / "zemfi_tool", {"set", "SIM_AI4", "33"}, env), 0);
    zemfi::ZemfiArea area = zemfi::ZemfiArea::open();
    EXPECT_EQ(area.variable(21), 33.0);

    // The exchange timer of the window is this loop: a tick every 100 ms while waiting.
    bool aiSeen = false;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end && !(aiSeen && area.variable(22) == 33.0)) {
        link.OnTimer();
        while (auto d = io.receive(65536, 100ms))
            aiSeen = aiSeen || ioValue(d->data, 2, protocol::IoRecordKind::AI, 4) == 33.0;
    }
    EXPECT_TRUE(aiSeen) << "station 2's AI 4 never showed the simulator's value";
    EXPECT_EQ(area.variable(22), 33.0) << "AO 42 did not come back into the simulator";
}

TEST_F(VeldixPlant, TheRunCommandWordRunsAndFreezesTheControllers)
{
    VeldixLink& link = *f->link;
    CVELDIX_COM_W8DCSDoc& doc = *link.document();
    startCommands();
    TickHooks hooks;
    hooks.postCommand = [&](int number, int n) {
        if (auto request = MakeCommandRequest(number, n))
            commands->Send(*request);
    };

    UdpSocket status = UdpSocket::bind(protocol::kControllerStatusPort, 0, true);
    std::map<std::int32_t, bool> run;
    auto watch = [&](std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end)
            if (auto d = status.receive(64, 100ms))
                if (auto p = protocol::decodeControllerStatusPacket(d->data))
                    run[p->station] = p->run;
    };
    watch(1500ms);
    ASSERT_TRUE(run.count(1) && run.count(2)) << "no controller status";
    zemfi::ZemfiArea area = zemfi::ZemfiArea::open();
    for (const bool target : {!run[1], run[1]}) {
        area.setCommand(0, target ? 1 : -1);
        OnExchangeTick(doc.m_relationArray, doc.m_commandValues, link.simLibrary()->fn(), link.settings(),
                       link.messageLog(), hooks);
        EXPECT_EQ(area.command(0), 0); // taken
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end && !(run[1] == target && run[2] == target))
            watch(200ms);
        EXPECT_EQ(run[1], target);
        EXPECT_EQ(run[2], target);
    }
}

std::size_t linesWith(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Idle connections beyond the bound of the reply port: a thread for each of its 16 places and none
// for the others, which are refused with a line (8 as they come, 16 when their wait for a place is
// over); the controllers' reply to an initial-condition save is still logged, and the holders that
// got a place are closed after the idle time.
TEST_F(VeldixPlant, IdleHoldersBeyondTheBoundKeepNoReplyOut)
{
    startCommands();
    const std::size_t threadsBefore = simulator::testing::threadCount();
    std::vector<TcpStream> holders = simulator::testing::holdPort(f->link->sockets().replyPort(), 40);
    ASSERT_TRUE(testing::eventually([&] { return linesWith(f->logLines(), "拒绝了来自127.0.0.1:") >= 24; }, 20s))
        << ::testing::PrintToString(f->logLines());
    // A thread for each place, none for the others (and a little room for the test's own).
    EXPECT_LE(simulator::testing::threadCount(), threadsBefore + 16 + 2);

    commands->Send(*MakeCommandRequest(1, 2)); // save initial condition 2
    EXPECT_TRUE(testing::eventually([&] { return linesWith(f->logLines(), "站开始保存初始条件数据") >= 2; }, 20s))
        << "both controllers' replies are logged: " << ::testing::PrintToString(f->logLines());
    EXPECT_EQ(simulator::testing::closedByThePort(holders, 20s), holders.size());
    EXPECT_EQ(linesWith(f->logLines(), "的回复连接(3秒未收到一行)"), 16u);
}

} // namespace
} // namespace dcs::veldix
