// The CI cost script on a failed run: a repository of its own holds the script and a stand-in test
// command whose second stage fails; the script must name that stage and show the failing test's
// output before its scratch folder goes, and end with the run's status.
#include "script_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace dcs::scripttest;

TEST(CiCost, AFailedRunNamesItsStageAndShowsTheFailingOutput)
{
    const fs::path home = fs::temp_directory_path() / ("dcs_ci_cost_" + std::to_string(std::random_device{}()));
    const fs::path repo = home / "repo";
    fs::create_directories(home / "tmp");
    write(repo / "tools" / "ci_cost.sh", read(fs::path(DCS_TEST_DATA_DIR) / ".." / "ci_cost.sh"));
    write(repo / "main.cpp", "int main() { return 0; }\n");
    write(repo / "tools" / "run_tests.sh", "echo '== set-up and Release build'\n"
                                           "echo '  (1.0 s wall, 0.5 s user + 0.1 s system CPU)'\n"
                                           "echo '== process tests of the Release build'\n"
                                           "echo 'station_manager_test.cpp:82: Failure: stopped_7 missing'\n"
                                           "echo 'The following tests FAILED:'\n"
                                           "echo '    12 - Stations.StopEndsIt (Failed)'\n"
                                           "echo 'tests of the Release build failed'\n"
                                           "echo '== clang-tidy on the changed sources'\n"
                                           "exit 1\n");
    const std::string q = "'" + repo.string() + "'";
    ASSERT_EQ(run("cd " + q + " && git init -q && git add -A && git -c user.name=t -c user.email=t@t commit -qm t"),
              0);

    const int status = run("TMPDIR='" + (home / "tmp").string() + "' bash " + q + "/tools/ci_cost.sh 1 > '" +
                           (home / "out").string() + "' 2>&1");
    const std::string out = read(home / "out");
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("failed stage: process tests of the Release build"), std::string::npos) << out;
    EXPECT_EQ(out.find("failed stage: set-up"), std::string::npos) << out;
    EXPECT_NE(out.find("station_manager_test.cpp:82: Failure: stopped_7 missing"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_empty(home / "tmp")) << "the scratch folder is removed";
    fs::remove_all(home);
}

} // namespace
