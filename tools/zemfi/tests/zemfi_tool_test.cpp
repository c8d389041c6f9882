// The stand-in's command-line tool as a process: variables set by index and by name (through a
// point table) land where the library reads them, command words are set, and bad input is refused
// with nothing changed.
#include "platform/process/process.h"
#include "sample_plant/zemfi_area/zemfi_area.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace dcs::zemfi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ZemfiTool, SetsVariablesByIndexAndNameAndRefusesBadInput)
{
    const char* bin = std::getenv("DCS_BIN");
    ASSERT_NE(bin, nullptr);
    const std::string prefix = "zemfi_tool_" + std::to_string(std::random_device()()) + "_";
    setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
    const fs::path table = fs::temp_directory_path() / (prefix + "MMI.LST");
    std::ofstream(table) << "AO\tFLOW\tAI_A\t11\r\nAI,\xB2\xE2,AO_X,20\r\n";
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--table", table.string()});
        return ChildProcess::start((fs::path(bin) / "zemfi_tool").string(), args).wait(30s).value_or(-1);
    };
    EXPECT_EQ(run({"set", "5", "2.5"}), 0);
    EXPECT_EQ(run({"set", "FLOW", "-7"}), 0);
    EXPECT_EQ(run({"set", "测", "1"}), 0); // a GBK name of the table
    EXPECT_EQ(run({"command", "3", "-1"}), 0);
    EXPECT_EQ(run({"set", "FLOW", "nan"}), 1);
    EXPECT_EQ(run({"set", "NO_SUCH", "1"}), 1);
    EXPECT_EQ(run({"command", "10", "1"}), 1);
    EXPECT_EQ(run({"get"}), 2);
    ZemfiArea area = ZemfiArea::open();
    EXPECT_EQ(area.variable(5), 2.5);
    EXPECT_EQ(area.variable(12), -7.0);
    EXPECT_EQ(area.variable(21), 1.0);
    EXPECT_EQ(area.command(3), -1.0);
    SharedMemory::remove(kAreaName);
    fs::remove(table);
}

} // namespace
} // namespace dcs::zemfi
