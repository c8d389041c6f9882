// Stop signals reach the event loop once, and the default actions come back afterwards.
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
    ::raise(raised);
    QElapsedTimer clock;
    clock.start();
    while (calls.empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return calls;
}

TEST(OrderlyStop, EachStopSignalReachesTheEventLoopOnce)
{
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        std::vector<int> calls;
        {
            auto watcher = dcs::ui::installOrderlyStop([&](int signal) { calls.push_back(signal); });
            ASSERT_EQ(runUntilCalled(calls, s), std::vector<int>{s});
            ::raise(SIGTERM); // a second signal while the close path runs is ignored
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            EXPECT_EQ(calls.size(), 1U);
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
