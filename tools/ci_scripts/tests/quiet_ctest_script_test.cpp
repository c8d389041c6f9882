// tools/quiet_ctest.sh with a stand-in for ctest: a file the tests leave in the runtime folder
// fails the run and is named; a file that another program on the host makes in the host's runtime
// folder while the tests run is none of theirs; a shell without a runtime folder is checked too;
// the run's own runtime folder goes with it.
#include "script_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace dcs::scripttest;

TEST(QuietCtestScript, FailsOnWhatTheTestsLeaveInTheRuntimeFolderAlone)
{
    const fs::path home = fs::temp_directory_path() / ("dcs_quiet_ctest_" + std::to_string(std::random_device{}()));
    const fs::path script = fs::path(DCS_TEST_DATA_DIR) / ".." / "quiet_ctest.sh";
    const fs::path host = home / "run"; // the runtime folder of the shell that starts the run
    const struct {
        const char* name;
        bool runtimeSet;
        const char* ctest; // the stand-in's body
        int status;
        const char* named; // the file the run names as left, or nothing
    } cases[] = {
        {"nothing left", true, "exit 0\n", 0, nullptr},
        {"a lock file left", true, "touch \"$XDG_RUNTIME_DIR/plant_1.lock\"\n", 1, "plant_1.lock"},
        {"a lock file made and removed", true, "touch \"$XDG_RUNTIME_DIR/a.lock\"; rm \"$XDG_RUNTIME_DIR/a.lock\"\n", 0,
         nullptr},
        {"a folder left", true, "mkdir \"$XDG_RUNTIME_DIR/sockets\"\n", 1, "sockets"},
        {"another program's socket on the host meanwhile", true, "touch \"$HOST_RUNTIME/pipewire-0\"\n", 0, nullptr},
        {"a failed test", true, "exit 8\n", 8, nullptr},
        {"no runtime folder in the shell, a lock file left", false,
         "[ -n \"${XDG_RUNTIME_DIR:-}\" ] && touch \"$XDG_RUNTIME_DIR/plant_2.lock\"\n", 1, "plant_2.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::create_directories(host);
        fs::create_directories(home / "build");
        fs::create_directories(home / "tmp");
        write(home / "stubs" / "ctest", std::string("#!/bin/sh\n") + c.ctest);
        const std::string runtime = c.runtimeSet ? "XDG_RUNTIME_DIR='" + host.string() + "'" : "-u XDG_RUNTIME_DIR";
        const int status = run("env " + runtime + " HOST_RUNTIME='" + host.string() + "' TMPDIR='" +
                               (home / "tmp").string() + "' PATH='" + (home / "stubs").string() + "':\"$PATH\" bash '" +
                               script.string() + "' '" + (home / "build").string() + "' >'" + (home / "out").string() +
                               "' 2>&1");
        const std::string out = read(home / "out");
        EXPECT_EQ(status, c.status) << out;
        if (c.named)
            EXPECT_NE(out.find(std::string("\n  ") + c.named + "\n"), std::string::npos) << out;
        else
            EXPECT_EQ(out.find("left"), std::string::npos) << out;
        EXPECT_TRUE(fs::is_empty(home / "tmp")) << "the run's own runtime folder is removed";
    }
    fs::remove_all(home);
}

} // namespace
