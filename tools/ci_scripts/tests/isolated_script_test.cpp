// tools/isolated.sh where the system grants less than both namespaces, with a stand-in for unshare:
// the command still runs, and standard error says what stays the host's; and the address that the
// namespace has besides loopback.
#include "script_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace dcs::scripttest;

TEST(IsolatedScript, SaysWhatStaysTheHostsWhereANamespaceIsRefused)
{
    const fs::path home = fs::temp_directory_path() / ("dcs_isolated_" + std::to_string(std::random_device{}()));
    const fs::path script = fs::path(DCS_TEST_DATA_DIR) / ".." / "isolated.sh";
    const struct {
        const char* name;
        const char* unshare; // the stand-in's body
        const char* note;
    } cases[] = {
        {"only the network", "case \" $* \" in *\" -nm \"*) exit 1 ;; esac\nexec /usr/bin/unshare \"$@\"\n",
         "note: no private mount namespace here: sh runs with a private network but the host's shared memories and "
         "runtime folder\n"},
        {"nothing", "exit 1\n",
         "note: no private network namespace here: sh runs with the host's ports, shared memories and runtime folder\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(home / "stubs" / "unshare", std::string("#!/bin/sh\n") + c.unshare);
        const int status = run("PATH='" + (home / "stubs").string() + "':$PATH bash '" + script.string() +
                               "' sh -c 'echo ran; exit 3' >'" + (home / "out").string() + "' 2>'" +
                               (home / "err").string() + "'");
        EXPECT_EQ(status, 3) << "the command's own status";
        EXPECT_EQ(read(home / "out"), "ran\n");
        EXPECT_EQ(read(home / "err"), c.note);
    }
    fs::remove_all(home);
}


// Inside the namespace the command finds an address besides loopback, as on a host on a network:
// the tests of what a peer at another address of this host may do run there instead of skipping.
TEST(IsolatedScript, TheNamespaceHasAnAddressBesidesLoopback)
{
    if (run("unshare -n true 2>/dev/null") != 0)
        GTEST_SKIP() << "the system grants no network namespace here";
    const fs::path home = fs::temp_directory_path() / ("dcs_isolated_" + std::to_string(std::random_device{}()));
    fs::create_directories(home);
    const fs::path script = fs::path(DCS_TEST_DATA_DIR) / ".." / "isolated.sh";
    EXPECT_EQ(run("bash '" + script.string() + "' ip -4 -o addr show >'" + (home / "out").string() + "' 2>&1"), 0);
    const std::string addresses = read(home / "out");
    EXPECT_NE(addresses.find("inet 127.0.0.1/8"), std::string::npos) << addresses;
    EXPECT_NE(addresses.find("inet 203.0.113.77/24"), std::string::npos) << addresses;
    fs::remove_all(home);
}

} // namespace
