// The launcher stand-in as a process: its registry values, its window, the messages it prints and
// its end on SIGTERM.
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "protocol/launcher_write_list.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

// Runs Ignivo as a child process in a scratch session and checks it from outside, through the
// registry, the window functions and its redirected output. Each test creates its session first,
// then starts the child and waits until checkLauncher reports it running before it looks at
// anything else. Output is polled as a whole file against the full expected text, so an extra or
// missing line fails the test. A file that cannot be opened yet reads as empty text, which lets
// the polling go on.
std::string contents(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing value and a missing key give different texts, so a failed comparison shows which of
// the two was absent.
std::string value(const char* name)
{
    const auto key = registry::Key::open(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
    return key ? key->string(name).value_or("(none)") : "(no key)";
}

// The shell is there for the redirection. With exec, Ignivo replaces it, so the signal from
// terminate reaches Ignivo and the exit status is its own. DCS_BIN must be set, and args is left
// unquoted so that the shell splits it into words.
ChildProcess startIgnivo(const std::filesystem::path& out, const std::string& args = "")
{
    const std::string ignivo = std::string(std::getenv("DCS_BIN")) + "/Ignivo";
    return ChildProcess::start("/bin/sh", {"-c", "exec '" + ignivo + "' " + args + " > '" + out.string() + "'"});
}

TEST(Ignivo, PublishesItsValuesHoldsItsWindowAndClearsTheFlagAtTheEnd)
{
    ipctest::ScratchSession session;
    const auto out = session.dir() / "out.txt";
    auto ignivo = startIgnivo(out);
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 5000ms));
    const auto status = ipc::checkLauncher();
    EXPECT_EQ(status.className, "Ignivo");
    EXPECT_TRUE(status.online);
    EXPECT_EQ(value("bIgnivoRun"), "Y");

    ASSERT_TRUE(ipc::postMessage("Ignivo", ipc::copyDataMessage(ipc::copyDataTag("KR77"), Bytes(256))));
    ASSERT_TRUE(ipc::postMessage("Ignivo", {"NSGetData", 1, 2, {}}));
    // A copy-data message shows 0, its tag and its byte count; the plain message shows its two
    // integers and no bytes. "KR77" is not the write list tag, so no "FR77" line follows.
    const std::string expected = "Ignivo runs: window class Ignivo\nWM_COPYDATA 0 " +
                                 std::to_string(ipc::copyDataTag("KR77")) + " 256\nNSGetData 1 2 0\n";
    EXPECT_TRUE(ipctest::waitFor([&] { return contents(out) == expected; }, 5000ms)) << contents(out);

    // A second launcher does not take the window from the first.
    auto second = startIgnivo(session.dir() / "second.txt");
    // Ignivo takes its window class before it publishes, so a start refused there leaves the first
    // launcher's registry values alone.
    EXPECT_EQ(second.wait(5000ms), 1);
    EXPECT_TRUE(ipc::windowExists("Ignivo"));

    // Status 0 means the message loop ended normally. The checks below have to follow it, since
    // the flag changes to "N" only after that loop.
    EXPECT_EQ(ignivo.terminate(5000ms), 0);
    EXPECT_EQ(value("bIgnivoRun"), "N");
    EXPECT_FALSE(ipc::windowExists("Ignivo"));
    EXPECT_EQ(ipc::checkLauncher().state, ipc::LauncherState::NotRunning);
}

TEST(Ignivo, PrintsTheEntriesOfAWriteList)
{
    ipctest::ScratchSession session;
    const auto out = session.dir() / "out.txt";
    auto ignivo = startIgnivo(out);
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 5000ms));
    const auto tag = ipc::copyDataTag("FR77");
    // In the AM form the value is printed with %g, so -2.0f appears as "-2".
    const protocol::LauncherWriteList am{protocol::WriteListForm::AM,
                                         {{protocol::kWriteKindAM, 11, 100.5f, 0, 1}, {protocol::kWriteKindAM, 12, -2.0f, 0, 1}}};
    // In the DM form the state is printed instead of the value. The point number 70000 does not
    // fit in 16 bits, so it also checks that larger numbers survive the encoding.
    const protocol::LauncherWriteList dm{protocol::WriteListForm::DM, {{protocol::kWriteKindDM, 70000, 0.0f, 1, 1}}};
    ASSERT_TRUE(ipc::postMessage("Ignivo", ipc::copyDataMessage(tag, protocol::encodeLauncherWriteList(am))));
    ASSERT_TRUE(ipc::postMessage("Ignivo", ipc::copyDataMessage(tag, protocol::encodeLauncherWriteList(dm))));
    // Three bytes are too short for a list. The refusal must be only a printed line: the launcher
    // keeps running and still ends with status 0 below.
    ASSERT_TRUE(ipc::postMessage("Ignivo", ipc::copyDataMessage(tag, Bytes(3))));
    const std::string t = std::to_string(tag);
    const std::string expected = "Ignivo runs: window class Ignivo\n"
                                 "WM_COPYDATA 0 " + t + " 48\nFR77 6 11 100.5\nFR77 6 12 -2\n"
                                 "WM_COPYDATA 0 " + t + " 26\nFR77 7 70000 1\n"
                                 "WM_COPYDATA 0 " + t + " 3\nFR77 refused: truncated at byte 0: field beyond the end\n";
    EXPECT_TRUE(ipctest::waitFor([&] { return contents(out) == expected; }, 5000ms)) << contents(out);
    EXPECT_EQ(ignivo.terminate(5000ms), 0);
}

TEST(Ignivo, OfflineStation)
{
    ipctest::ScratchSession session;
    auto ignivo = startIgnivo(session.dir() / "out.txt", "--offline");
    // An offline station still counts as Running; only the separate online flag differs.
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 5000ms));
    EXPECT_FALSE(ipc::checkLauncher().online);
    EXPECT_EQ(value("IsOnline"), "0");
    EXPECT_EQ(ignivo.terminate(5000ms), 0);
}

} // namespace
