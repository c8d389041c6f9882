#include "platform/service/service.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

// The signals go to this process while it waits in its main thread, as a stopping Zalto or a
// terminal would send them; the wait passes SIGUSR1 on and returns at SIGTERM.
TEST(ServiceSignals, User1IsPassedOnAndTermEndsTheWait)
{
    dcs::ServiceSignals signals;
    int commands = 0;
    std::thread sender([] {
        ::kill(::getpid(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), SIGTERM);
    });
    signals.waitForStop([&] { ++commands; });
    sender.join();
    EXPECT_EQ(commands, 2);
}

} // namespace
