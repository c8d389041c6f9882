#include "platform/process/process.h"
#include "platform/process/stop_signals.h"
#include "platform/process/testing/held_stop_signal.h"
#include "platform/process/testing/ignored_at_start.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

using namespace dcs;
using namespace std::chrono_literals;

TEST(Process, ExitStatusEnvironmentAndTermination)
{
    auto c = ChildProcess::start("/bin/sh", {"-c", "test \"$DCS_X\" = yes && exit 3"}, {"DCS_X=yes"});
    EXPECT_EQ(c.wait(5000ms), 3);
    auto s = ChildProcess::start("/bin/sleep", {"30"});
    EXPECT_TRUE(s.running());
    EXPECT_EQ(s.terminate(2000ms), 128 + SIGTERM);
    EXPECT_THROW(ChildProcess::start("/no/such/program", {}), std::runtime_error);
}

TEST(Process, ChildReapedElsewhereCountsAsEndedAndIsNotSignalled)
{
    auto c = ChildProcess::start("/bin/sh", {"-c", "exit 0"});
    int status = 0;
    ASSERT_EQ(::waitpid(c.pid(), &status, 0), c.pid());
    EXPECT_EQ(c.wait(1000ms), -1);
    EXPECT_FALSE(c.running());
    EXPECT_FALSE(c.signal(SIGTERM)) << "its pid may belong to another process by now";
}

TEST(Process, StartedUnderAnotherArgvZero)
{
    // The shell's own command line, as the system holds it, begins with the given argv[0].
    const std::string check = "tr '\\000' '\\n' < /proc/$$/cmdline | head -n 1 | grep -qx Report.exe";
    EXPECT_EQ(ChildProcess::startAs("/bin/sh", "Report.exe", {"-c", check}).wait(5000ms), 0);
    EXPECT_EQ(ChildProcess::start("/bin/sh", {"-c", check}).wait(5000ms), 1);
}

TEST(Process, AChildStartsWithTheStopSignalsLetThroughAtTheirDefaultActions)
{
    // A window program holds its stop signals from its first statement and ignores them during
    // its teardown; what it starts inherits neither: each stop signal ends it (each this test
    // takes: one ignored as it started stays ignored for what it starts, as under nohup).
    for (const int s : dcs::takenStopSignals()) {
        SCOPED_TRACE(s);
        auto child = [s] {
            const processtest::HeldAndIgnoredStopSignal held(s);
            return ChildProcess::start("/bin/sleep", {"30"});
        }();

        EXPECT_TRUE(child.signal(s));
        EXPECT_EQ(child.wait(5000ms), 128 + s);
        if (child.running())
            child.terminate(0ms);
    }
}

// A program started under nohup starts its children with SIGHUP still ignored, as the user asked
// for the whole program, while the stop signals it takes (here held and ignored, as during its
// teardown) are reset for them as ever. Checked in a fresh copy of this program started so.
TEST(Process, AChildKeepsAStopSignalIgnoredAtTheStartOfItsStarter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const processtest::IgnoredForWhatStarts nohup(SIGHUP);
    EXPECT_EXIT(
        {
            auto child = [] {
                const processtest::HeldAndIgnoredStopSignal held(SIGTERM);
                return ChildProcess::start("/bin/sleep", {"30"});
            }();
            child.signal(SIGHUP);
            child.signal(SIGTERM);
            const auto status = child.wait(5000ms);
            if (!status)
                child.terminate(0ms);
            std::fprintf(stderr, "the child ended with %d", status.value_or(-1));
            std::fflush(stderr);
            std::_Exit(status == 128 + SIGTERM ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
