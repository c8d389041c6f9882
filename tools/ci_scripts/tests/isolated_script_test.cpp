// tools/isolated.sh where the system grants less than both namespaces, with a stand-in for unshare:
// the command still runs, and standard error says what stays the host's.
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

} // namespace
