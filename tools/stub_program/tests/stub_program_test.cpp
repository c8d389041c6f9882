// A stub program records each start whole: its argument vector as given (spaces and Chinese
// texts kept), its working folder and the wish for a maximised window, one record per start.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/process/process.h"
#include "sample_plant/stub_programs/stub_programs.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dcs;
using namespace std::chrono_literals;

TEST(StubPrograms, RecordEveryStartWithItsArgumentVector)
{
    ipctest::ScratchSession session;
    stubtest::StubPrograms stubs(session.dir() / "bin", {"Trend", "Dovo"});
    EXPECT_TRUE(stubs.starts("Trend").empty());

    const std::string trend = stubs.path("Trend").string();
    ChildProcess::start(trend, {"a b", "趋势"}).wait(5000ms);
    ChildProcess::startAs(trend, "Trend", {}, {"DCS_SHOW_MAXIMIZED=1"}).wait(5000ms);

    const auto starts = stubs.waitForStarts("Trend", 2, 5000ms);
    ASSERT_TRUE(starts);
    std::vector<std::vector<std::string>> argvs;
    for (const auto& s : *starts) {
        argvs.push_back(s.argv);
        EXPECT_EQ(s.workingFolder, std::filesystem::current_path());
        EXPECT_EQ(s.maximised, s.argv.size() == 1) << "the wish for a maximised window";
    }
    std::sort(argvs.begin(), argvs.end());
    EXPECT_EQ(argvs, (std::vector<std::vector<std::string>>{{trend, "a b", "趋势"}, {"Trend"}})) << "sorted: the full path first";
    EXPECT_FALSE(stubs.waitForStart("Dovo", 50ms)) << "a stub not started records nothing";
}
