// The stop signals of the window-less programs, delivered to a descriptor: one ignored as the
// program started (SIGINT, started in the background of a script) stays ignored.
#include "platform/ipc/message_loop.h"

#include "platform/process/testing/ignored_at_start.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// The signal the descriptor holds, or 0 when none waits.
int waiting(const dcs::ipc::StopSignals& stop)
{
    pollfd fd{stop.fd(), POLLIN, 0};
    if (::poll(&fd, 1, 0) != 1)
        return 0;
    signalfd_siginfo info{};
    return ::read(stop.fd(), &info, sizeof info) == sizeof info ? static_cast<int>(info.ssi_signo) : 0;
}

// Checked in a fresh copy of this program started with SIGINT ignored.
TEST(StopSignals, AStopSignalIgnoredAtTheStartStaysIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const dcs::processtest::IgnoredForWhatStarts background(SIGINT);
    EXPECT_EXIT(
        {
            const dcs::ipc::StopSignals stop;
            ::kill(::getpid(), SIGINT);
            const int afterInterrupt = waiting(stop);
            ::kill(::getpid(), SIGTERM);
            const int afterTerm = waiting(stop);
            std::fprintf(stderr, "after SIGINT: %d, after SIGTERM: %d", afterInterrupt, afterTerm);
            std::fflush(stderr);
            std::_Exit(afterInterrupt == 0 && afterTerm == SIGTERM ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
