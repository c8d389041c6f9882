// The link against the controller processes of the sample plant (stations 1 and 2) on loopback,
// with the simulator stand-in: a value set with the stand-in's tool reaches station 2's AI 4 (seen
// in its IO value datagram), and the controller's AO 42 (wired to AI 4 by the diagram) comes back
// into the stand-in's variable.
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "protocol/io_value_datagram.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "tools/sample_diagrams/sample_diagrams.h"
#include "tools/zemfi/zemfi_area.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

TEST(VeldixPlant, ValuesReachTheControllerAndComeBackIntoTheSimulator)
{
    const char* binText = std::getenv("DCS_BIN");
    const char* data = std::getenv("DCS_TEST_DATA");
    ASSERT_NE(binText, nullptr);
    ASSERT_NE(data, nullptr);
    const fs::path bin = binText;
    for (const char* program : {"test", "pointdb_builder", "stationdb_builder", "zemfi.so", "zemfi_tool"})
        if (!fs::exists(bin / program))
            GTEST_SKIP() << program << " is not built";
    setenv("ZEMFI_LIBRARY", (bin / "zemfi.so").c_str(), 1);
    ProgramFolder folder;
    const fs::path root = folder.root();
    const fs::path rdb = root / "Project" / "DataBase" / "Rdb_e.rdb";
    fs::create_directories(rdb.parent_path());
    const fs::path csv = fs::path(data) / ".." / ".." / ".." / "tools" / "sample_project" / "points.csv";
    ASSERT_EQ(runProgram(bin / "pointdb_builder", {"build", csv.string(), rdb.string()}), 0);
    ASSERT_EQ(runProgram(bin / "stationdb_builder", {root.string()}), 0);
    ASSERT_TRUE(tools::WriteSampleDiagrams(root));
    folder.write("Zalto.txt", "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n");
    fs::copy_file(rdb, root / kStationDatabaseFile);
    // Simulator AO 20 feeds station 2's AI 4 (HFE10CP001); its AO 42 (HFE10AA101) comes back into
    // simulator AI 21: library indexes 21 and 22.
    folder.write("MMI.LST", "AO\tSIM_AI4\tHFE10CP001\t20\r\nAI\tSIM_AO42\tHFE10AA101\t21\r\n");

    const char* prefix = std::getenv("DCS_SHM_PREFIX");
    const std::vector<std::string> env = {"DCS_HOME=" + root.string(), std::string("DCS_SHM_PREFIX=") + prefix};
    std::vector<ChildProcess> controllers;
    for (const char* n : {"1", "2"})
        controllers.push_back(ChildProcess::start((bin / "test").string(), {n}, env));

    LinkFixture f(folder, "127.0.0.1", "127.0.0.1", ProgramPorts{});
    VeldixLink& link = *f.link;
    link.LoadControllerAddresses([](AddressDialog& dlg) { return !dlg.OnOK(); });
    EXPECT_EQ(link.addresses().snapshot()->peerAddress, "127.0.0.1");
    ASSERT_TRUE(link.OpenDocument(startDocumentPath(root)));
    ASSERT_EQ(link.links().AI.count(), 1);
    ASSERT_EQ(link.links().AO.count(), 1);
    const auto failed = link.OpenSockets();
    ASSERT_FALSE(failed) << *failed;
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

    link.OnCommStop();
    for (auto& c : controllers)
        c.terminate(3000ms);
}

} // namespace
} // namespace dcs::veldix
