// Stop signals reach the event loop, each one (a stop that did not end the program can be asked for
// again), also one that came while they were held before the orderly stop was in place; during
// the teardown afterwards they are held and ignored; the orderly stop refuses to start unless they
// were held from the start; a start of another program lets them through to it and keeps a stop
// that comes meanwhile. A stop signal ignored as the program started (SIGHUP under nohup) stays
// ignored. A stop taken on another thread is done with the pipe before the teardown closes it.
#include "platform/ui/orderly_stop.h"

#include "platform/process/stop_signals.h"
#include "platform/process/testing/ignored_at_start.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void processEventsUntil(const std::vector<int>& calls, std::size_t count)
{
    QElapsedTimer clock;
    clock.start();
    while (calls.size() < count && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

std::vector<int> runUntilCalled(std::vector<int>& calls, int raised)
{
    const std::size_t before = calls.size();
    ::raise(raised);
    processEventsUntil(calls, before + 1);
    return calls;
}

bool held(int signal)
{
    sigset_t now;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, signal) == 1;
}

// Each stop signal this program takes: one ignored as this test started (SIGHUP under nohup) is
// left ignored by the program, so raising it here would prove nothing and end nothing.
TEST(OrderlyStop, EachStopSignalReachesTheEventLoop)
{
    const std::vector<int> taken = dcs::takenStopSignals();
    for (const int s : taken) {
        SCOPED_TRACE(s);
        for (const int t : taken) // as a program starts
            std::signal(t, SIG_DFL);
        dcs::ui::holdStopSignals();
        // A stop before the orderly stop is in place waits for it (the default action would end
        // this process).
        ::raise(s);
        std::vector<int> calls;
        {
            auto watcher = dcs::ui::installOrderlyStop([&](int signal) { calls.push_back(signal); });
            EXPECT_FALSE(held(s));
            processEventsUntil(calls, 1);
            ASSERT_EQ(calls, std::vector<int>{s}) << "the held stop reaches the loop";
            // A later signal, the program still running, is asked for again.
            EXPECT_EQ(runUntilCalled(calls, SIGTERM), (std::vector<int>{s, SIGTERM}));
        }
        // The teardown: held and ignored, so that one more stop waits and never ends it by the signal.
        for (const int t : taken)
            EXPECT_TRUE(held(t)) << t;
        struct sigaction now {};
        ::sigaction(s, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        ::raise(s);
        sigset_t pending;
        ::sigpending(&pending);
        EXPECT_EQ(sigismember(&pending, s), 1);
        const sigset_t just = [s] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, s);
            return set;
        }();
        const timespec atOnce{0, 0};
        EXPECT_EQ(::sigtimedwait(&just, nullptr, &atOnce), s); // (taken here, for the next round)
    }
}

// What a program starts through Qt sees the stop signals let through, caught (so at their default
// actions after its exec); a stop that comes meanwhile is kept and taken as the program takes it:
// held during the start-up, by the event loop once the orderly stop is in place.
TEST(OrderlyStop, AStopDuringTheStartOfAnotherProgramIsKept)
{
    std::signal(SIGTERM, SIG_DFL);
    dcs::ui::holdStopSignals();
    bool seenLetThrough = false;
    EXPECT_TRUE(dcs::ui::startWithStopSignalsReset([&] {
        struct sigaction now {};
        ::sigaction(SIGTERM, nullptr, &now);
        seenLetThrough = !held(SIGTERM) && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
        ::raise(SIGTERM);
        return true;
    }));
    EXPECT_TRUE(seenLetThrough);
    EXPECT_TRUE(held(SIGTERM));
    sigset_t pending;
    ::sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGTERM), 1) << "held for the orderly stop";

    std::vector<int> calls;
    auto watcher = dcs::ui::installOrderlyStop([&](int signal) { calls.push_back(signal); });
    processEventsUntil(calls, 1);
    EXPECT_EQ(calls, std::vector<int>{SIGTERM});
    // Another stop signal this program takes (SIGINT, unless this test started with it ignored).
    const std::vector<int> taken = dcs::takenStopSignals();
    const int other = taken.size() > 1 ? taken[1] : SIGTERM;
    EXPECT_FALSE(dcs::ui::startWithStopSignalsReset([other] {
        ::raise(other);
        return false;
    }));
    processEventsUntil(calls, 2);
    EXPECT_EQ(calls, (std::vector<int>{SIGTERM, other}));
}

// Started under nohup: SIGHUP is neither held from the first statement nor caught by the orderly
// stop, so that a hangup leaves the program running; SIGTERM and SIGINT are taken as ever. Checked
// in a fresh copy of this program started with SIGHUP ignored.
TEST(OrderlyStop, AStopSignalIgnoredAtTheStartStaysIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const dcs::processtest::IgnoredForWhatStarts nohup(SIGHUP);
    EXPECT_EXIT(
        {
            std::string wrong;
            dcs::ui::holdStopSignals();
            if (held(SIGHUP))
                wrong += "SIGHUP held from the start; ";
            if (!held(SIGTERM) || !held(SIGINT))
                wrong += "SIGTERM or SIGINT not held; ";
            std::vector<int> calls;
            {
                auto watcher = dcs::ui::installOrderlyStop([&](int signal) { calls.push_back(signal); });
                ::raise(SIGHUP);
                ::raise(SIGTERM);
                processEventsUntil(calls, 1);
                if (calls != std::vector<int>{SIGTERM})
                    wrong += "the loop got " + std::to_string(calls.empty() ? 0 : calls.front()) + " first; ";
            }
            struct sigaction now {};
            ::sigaction(SIGHUP, nullptr, &now);
            if (now.sa_handler != SIG_IGN || held(SIGHUP))
                wrong += "SIGHUP not left ignored after the teardown; ";
            std::fputs(wrong.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A stop taken by a handler on another thread (one started after the orderly stop was in place,
// as Qt starts threads of its own) and not yet read by the loop: the teardown closes the pipe only
// once that handler is done with it, never while it may still write to the descriptor.
TEST(OrderlyStop, TheTeardownClosesThePipeAfterAHandlerOnAnotherThread)
{
    std::signal(SIGTERM, SIG_DFL);
    dcs::ui::holdStopSignals();
    auto watcher = dcs::ui::installOrderlyStop([](int) {});
    const auto* notifier = watcher->findChild<QSocketNotifier*>();
    ASSERT_NE(notifier, nullptr);
    const int readEnd = static_cast<int>(notifier->socket());
    std::atomic<bool> end{false};
    // The thread lives on until after the teardown: its end would order the handler's write
    // before the close by itself.
    std::thread other([&end] {
        ::raise(SIGTERM); // taken on this thread
        while (!end)
            ::usleep(1000);
    });
    QElapsedTimer clock;
    clock.start();
    int waiting = 0;
    while (waiting == 0 && clock.elapsed() < 5000) {
        ::ioctl(readEnd, FIONREAD, &waiting);
        ::usleep(1000);
    }
    EXPECT_EQ(waiting, 1) << "the other thread's handler wrote the stop";
    watcher.reset();
    end = true;
    other.join();
}

TEST(OrderlyStop, OnlyOneWatcherAtATimeAndOnlyWithTheSignalsHeld)
{
    const sigset_t stop = dcs::stopSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    EXPECT_THROW(dcs::ui::installOrderlyStop([](int) {}), std::logic_error) << "a main that did not hold them first";
    dcs::ui::holdStopSignals();
    auto first = dcs::ui::installOrderlyStop([](int) {});
    EXPECT_THROW(dcs::ui::installOrderlyStop([](int) {}), std::logic_error);
}

} // namespace
