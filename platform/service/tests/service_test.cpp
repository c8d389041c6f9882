#include "platform/service/service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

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

} // namespace
