#include "platform/process/process.h"
#include "platform/process/testing/held_stop_signal.h"

#include <gtest/gtest.h>

#include <csignal>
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
    // its teardown; what it starts inherits neither: each stop signal ends it.
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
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
