// Stop signals reach the event loop, each one (a stop that did not end the program can be asked for
// again), and the default actions come back afterwards.
#include "platform/ui/orderly_stop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <csignal>
#include <vector>

namespace {

std::vector<int> runUntilCalled(std::vector<int>& calls, int raised)
{
    const std::size_t before = calls.size();
    ::raise(raised);
    QElapsedTimer clock;
    clock.start();
    while (calls.size() == before && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return calls;
}

TEST(OrderlyStop, EachStopSignalReachesTheEventLoop)
{
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        std::vector<int> calls;
        {
            auto watcher = dcs::ui::installOrderlyStop([&](int signal) { calls.push_back(signal); });
            ASSERT_EQ(runUntilCalled(calls, s), std::vector<int>{s});
            // A later signal, the program still running, is asked for again.
            EXPECT_EQ(runUntilCalled(calls, SIGTERM), (std::vector<int>{s, SIGTERM}));
        }
        struct sigaction now {};
        ::sigaction(s, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

TEST(OrderlyStop, OnlyOneWatcherAtATime)
{
    auto first = dcs::ui::installOrderlyStop([](int) {});
    EXPECT_THROW(dcs::ui::installOrderlyStop([](int) {}), std::logic_error);
}

} // namespace
