// The stand-ins' number arguments: a value whose digits run on into other characters, one beyond
// its range, "nan" or "inf" ends the program with its usage status 2 before it does anything, and
// the slave and simulator stand-ins name the argument and its value; a good value is still taken.
#include "platform/ipc/testing/program_output.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace dcs {
namespace {

using namespace std::chrono_literals;

TEST(ToolArguments, NumbersThatAreNoNumbersAreRefused)
{
    const char* bin = std::getenv("DCS_BIN");
    ASSERT_NE(bin, nullptr);
    // No Brimlo listens under this prefix: a block that brimlo_feed takes ends in status 1.
    const std::string prefix = "tool_arguments_" + std::to_string(std::random_device()()) + "_";
    setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
    const struct {
        const char* tool;
        std::vector<std::string> args;
        int status;
        const char* said = ""; // the line on standard error that names the argument
    } rows[] = {
        {"mis_watch", {"7a"}, 2},
        {"mis_watch", {"1OO"}, 2},
        {"mis_watch", {"nan"}, 2},
        {"mis_watch", {"1", "66OO"}, 2},
        {"mis_watch", {"1", "65536"}, 2},
        {"mis_watch", {"0", "0"}, 0},
        {"io_value_watch", {"10O"}, 2},
        {"io_value_watch", {"inf"}, 2},
        {"io_value_watch", {"abc"}, 2},
        {"io_value_watch", {"1", "70000"}, 2},
        {"io_value_watch", {" 0 ", "0"}, 0},
        {"turbine_slave", {"--slave", "2a"}, 2, "turbine_slave: --slave \"2a\" is not a whole number\n"},
        {"turbine_slave", {"--slave", "4294967298"}, 2,
         "turbine_slave: --slave \"4294967298\" is not a whole number in 1..247\n"},
        {"turbine_slave", {"--set", "1OO=5"}, 2,
         "turbine_slave: --set \"1OO=5\": the register \"1OO\" is not a whole number\n"},
        {"turbine_slave", {"--set", "100=7a"}, 2,
         "turbine_slave: --set \"100=7a\": the value \"7a\" is not a whole number\n"},
        {"turbine_slave", {"--set", "100=4294967296"}, 2,
         "turbine_slave: --set \"100=4294967296\": the value \"4294967296\" is not a whole number in 0..65535\n"},
        {"turbine_slave", {"--set", "100"}, 2,
         "turbine_slave: --set \"100\": no \"=\" between the register and the value\n"},
        {"simhost", {"--instance", "0", "get", "A", "1"}, 2,
         "simhost: --instance \"0\" is not a whole number in 1..2147483647\n"},
        {"simhost", {"--instance", "1O", "get", "A", "1"}, 2, "simhost: --instance \"1O\" is not a whole number\n"},
        {"simhost", {"post", "ModalDriver", "7a", "0"}, 2, "simhost: post: the wParam \"7a\" is not a whole number\n"},
        {"simhost", {"post", "ModalDriver", "1", ""}, 2, "simhost: post: the lParam \"\" is not a whole number\n"},
        {"brimlo_feed", {"4294967296"}, 2},
        {"brimlo_feed", {""}, 2},
        {"brimlo_feed", {"100001", "7a"}, 2},
        {"brimlo_feed", {"100001", "65536"}, 2},
        {"brimlo_feed", {"100001", "7"}, 1},
        {"history_client", {"alarm", "7a", "now"}, 2},
        {"history_client", {"alarm", "now-1OO", "now"}, 2},
        {"history_client", {"alarm", "now--2147483648", "now"}, 2},
    };
    const auto err = std::filesystem::temp_directory_path() / (prefix + "stderr.txt");
    for (const auto& r : rows) {
        ChildProcess child = ipctest::startWithStderr((std::filesystem::path(bin) / r.tool).string(), r.args, err);
        std::optional<int> status = child.wait(60s);
        if (!status)
            status = child.terminate();
        std::string line = r.tool;
        for (const std::string& a : r.args)
            line += " \"" + a + "\"";
        EXPECT_EQ(status, r.status) << line;
        if (*r.said)
            EXPECT_EQ(ipctest::fileText(err).substr(0, std::string(r.said).size()), r.said) << line;
    }
    std::filesystem::remove(err);
}

} // namespace
} // namespace dcs
