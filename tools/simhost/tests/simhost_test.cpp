// The simulator host stand-in: its point list, and as a process its areas (read by Nexlo's reader
// of them), values set by index and by name, and a registered message posted to Nexlo's window.
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "simulator/host/simulator_memory.h"
#include "tools/simhost/simhost_points.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace dcs::simhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(SimhostPoints, LinesNumberThePointsOfEachKind)
{
    const PointList p = parsePointList("# the plant\r\nA FW_FLOW\n\nD PUMP_RUN\n  A  流量 \nD\tPUMP_CMD\n");
    EXPECT_EQ(p.analog, (std::vector<std::optional<std::string>>{std::nullopt, "FW_FLOW", "流量"}));
    EXPECT_EQ(p.digital, (std::vector<std::optional<std::string>>{std::nullopt, "PUMP_RUN", "PUMP_CMD"}));
    EXPECT_EQ(findPoint(p.analog, "流量"), 2);
    EXPECT_EQ(findPoint(p.analog, "1"), 1);
    EXPECT_EQ(findPoint(p.analog, "3"), std::nullopt);
    EXPECT_EQ(findPoint(p.analog, "0"), std::nullopt);
    EXPECT_EQ(findPoint(p.digital, "NONE"), std::nullopt);
    for (const char* bad : {"X NAME\n", "A\n", "A 一二三四五六七八九十一\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parsePointList(bad), PointListError);
    }
}

TEST(SimhostProcess, PublishesTheAreasSetsValuesAndPostsToNexlo)
{
    const char* bin = std::getenv("DCS_BIN");
    ASSERT_NE(bin, nullptr);
    // A short runtime folder, prefix and registry of its own (a window socket's path holds at most
    // 107 bytes).
    const ipctest::ScratchSession session;
    const fs::path& folder = session.dir();
    const std::string simhost = (fs::path(bin) / "simhost").string();
    std::ofstream(folder / "points.txt") << "A FW_FLOW\nA T_OUT\nD PUMP_RUN\n";

    auto host = ChildProcess::start(simhost, {"--instance", "3", "run", (folder / "points.txt").string()});
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (!SharedMemory::exists("Global\\mcbsh3") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(20ms);
    const auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--instance", "3"});
        return ChildProcess::start(simhost, args).wait(30s).value_or(-1);
    };
    EXPECT_EQ(tool({"set", "A", "T_OUT", "2.5"}), 0);
    EXPECT_EQ(tool({"set", "D", "1", "1"}), 0);
    EXPECT_EQ(tool({"set", "A", "NO_SUCH", "1"}), 1);
    EXPECT_EQ(tool({"set", "A", "1", "inf"}), 1);
    // A digital value is a byte: none beyond it, nothing but whole numbers (the last one set stays).
    for (const char* refused : {"300", "-1", "1e20", "0.5", "1O"})
        EXPECT_EQ(tool({"set", "D", "1", refused}), 1) << refused;

    simulator::SimulatorMemory memory;
    ASSERT_EQ(memory.open(3), simulator::SimulatorMemory::OpenStatus::Opened);
    EXPECT_EQ(memory.analogCount(), 3);
    EXPECT_EQ(memory.digitalCount(), 2);
    EXPECT_EQ(memory.tables().analog.name(2), "T_OUT");
    double t = 0;
    std::memcpy(&t, memory.area(simulator::SimulatorMemory::AnalogValues).data() + 16, 8);
    EXPECT_EQ(t, 2.5);
    EXPECT_EQ(memory.area(simulator::SimulatorMemory::DigitalValues)[1], 1);
    memory.close();

    // Nexlo's window: its class published under its profile.
    EXPECT_EQ(ChildProcess::start(simhost, {"post", "ModalDriver", "1", "0"}).wait(30s), 1) << "no Nexlo yet";
    ipc::WindowClass window("NexloMainFrame");
    ASSERT_TRUE(registry::writeProfileString("Local KR7700 DCS", "Nexlo", "Initialization", "ClassName",
                                             "NexloMainFrame"));
    EXPECT_EQ(ChildProcess::start(simhost, {"post", "ModalDriver", "1", "0"}).wait(30s), 0);
    std::optional<ipc::WindowMessage> m;
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (!(m = window.receive()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "ModalDriver");
    EXPECT_EQ(m->wParam, 1);
    EXPECT_EQ(m->lParam, 0);

    EXPECT_EQ(host.terminate(), 0);
    EXPECT_FALSE(SharedMemory::exists("Global\\mcbsh3")) << "the areas go with the host";
}

} // namespace
} // namespace dcs::simhost
