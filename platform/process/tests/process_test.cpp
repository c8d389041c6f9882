#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <csignal>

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
