#include "platform/service/service.h"

#include "platform/process/testing/ignored_at_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

// The signals go to this process while it waits in its main thread, as a stopping Zalto or a
// terminal would send them; the wait passes SIGUSR1 on and returns at SIGTERM.
TEST(ServiceSignals, User1IsPassedOnAndTermEndsTheWait)
{
    dcs::ServiceSignals signals;
    // Each signal is sent once the wait has passed the one before on: two of one kind pending at
    // once would be taken as one.
    std::atomic<int> commands{0};
    std::thread sender([&commands] {
        for (int sent = 1; sent <= 2; ++sent) {
            ::kill(::getpid(), SIGUSR1);
            for (int seen = commands.load(); seen < sent; seen = commands.load())
                commands.wait(seen);
        }
        ::kill(::getpid(), SIGTERM);
    });
    signals.waitForStop([&] {
        ++commands;
        commands.notify_one();
    });
    sender.join();
    EXPECT_EQ(commands.load(), 2);
}

// Started in the background of a script (SIGINT ignored, so that the terminal's interrupt leaves it
// running), it leaves SIGINT ignored: neither held nor waited for; SIGTERM still ends the wait.
// Checked in a fresh copy of this program started so.
TEST(ServiceSignals, AStopSignalIgnoredAtTheStartStaysIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const dcs::processtest::IgnoredForWhatStarts background(SIGINT);
    EXPECT_EXIT(
        {
            const dcs::ServiceSignals signals;
            ::kill(::getpid(), SIGINT);
            sigset_t pending;
            sigemptyset(&pending);
            ::sigpending(&pending);
            const bool kept = sigismember(&pending, SIGINT) == 1;
            ::kill(::getpid(), SIGTERM);
            signals.waitForStop([] {});
            std::fputs(kept ? "SIGINT held for the wait" : "", stderr);
            std::fflush(stderr);
            std::_Exit(kept ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The program's own stop (an error that ends one of its threads) ends the wait, also when the
// program was started with SIGTERM ignored, and is not taken for the stop command. Checked in a
// fresh copy of this program started so.
TEST(ServiceSignals, TheProgramsOwnStopEndsTheWaitWithSigtermIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const dcs::processtest::IgnoredForWhatStarts started(SIGTERM);
    EXPECT_EXIT(
        {
            const dcs::ServiceSignals signals;
            std::thread failing([] { dcs::ServiceSignals::requestStop(); });
            bool command = false;
            signals.waitForStop([&command] { command = true; });
            failing.join();
            std::_Exit(command ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
