// Calls handed to the window thread from a worker: they run there in order, a waited call's result
// is seen by the worker, and a call dropped unrun ends the wait instead of holding the worker and
// lets its captured values go.
#include "platform/thread_call/thread_call.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using dcs::postToThread;
using dcs::runOnThread;

// Runs the window thread's loop until `done` is set (at most 10 s).
bool loopUntil(const std::atomic<bool>& done) { return QTest::qWaitFor([&] { return done.load(); }, 10000); }

// Waits, without running the loop, until `flag` is set (at most 10 s). The flag is set and read
// relaxed: it orders nothing for the thread sanitizer, so that what the waiting thread then does with
// a handed call is ordered by the handing alone.
bool waitUnordered(const std::atomic<bool>& flag)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag.load(std::memory_order_relaxed)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(ThreadCall, CallsHandedFromAWorkerRunOnTheWindowThreadInTheirOrder)
{
    QObject context;
    std::vector<int> ran; // the window thread's alone
    bool everyOnTheWindowThread = true;
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i)
            postToThread(context, [&, i] {
                ran.push_back(i);
                everyOnTheWindowThread = everyOnTheWindowThread && QThread::currentThread() == context.thread();
            });
        posted = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return posted.load() && ran.size() == 3; }, 10000));
    worker.join();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(everyOnTheWindowThread);
}

// Calls handed while the window thread runs its loop without pause, so that it may run a call and
// let it go before the handing thread is back from Qt: every call runs, and what Qt made for the
// handing and freed there is no race of ours.
TEST(ThreadCall, CallsHandedWhileTheWindowThreadRunsItsLoopAllRun)
{
    constexpr int kCalls = 20000;
    QObject context;
    int ran = 0; // the window thread's alone
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        for (int i = 0; i < kCalls; ++i)
            postToThread(context, [&ran] { ++ran; });
        posted = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!posted.load() || ran < kCalls) && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents();
    worker.join();
    EXPECT_EQ(ran, kCalls);
}

TEST(ThreadCall, AWaitedCallHasRunWhenTheWaitEndsAndTheWorkerSeesWhatItMade)
{
    QObject context;
    int answer = 0;
    bool returned = false;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        returned = runOnThread(context, [&] { answer = QThread::currentThread() == context.thread() ? 42 : -1; });
        // Read here, on the worker, after the wait.
        if (answer != 42)
            answer = -2;
        done = true;
    });
    EXPECT_TRUE(loopUntil(done));
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(answer, 42);
}

// A receiver that drops every call handed to it unrun, as one that ends before its loop gets to them:
// it takes every event without running it.
class Dropping : public QObject {
public:
    bool event(QEvent*) override { return true; }
};

TEST(ThreadCall, ACallDroppedUnrunEndsTheWaitWithFalse)
{
    Dropping context;
    std::atomic<bool> ran{false}, done{false};
    bool returned = true;
    std::thread worker([&] {
        returned = runOnThread(context, [&] { ran = true; });
        done = true;
    });
    EXPECT_TRUE(loopUntil(done));
    worker.join();
    EXPECT_FALSE(returned);
    EXPECT_FALSE(ran);
}

// A call still waiting when its context is destroyed is dropped: it never runs and its captured
// values go, with the context on the window thread or on a thread that has ended.
TEST(ThreadCall, ACallWaitingWhenItsContextIsDestroyedIsDroppedAndLetsItsValuesGo)
{
    for (bool threadEnded : {false, true}) {
        SCOPED_TRACE(threadEnded ? "context on a thread that has ended" : "context on the window thread");
        const std::unique_ptr<QThread> ended(QThread::create([] {}));
        auto context = std::make_unique<QObject>();
        if (threadEnded) {
            ended->start();
            ASSERT_TRUE(ended->wait(10000));
            context->moveToThread(ended.get());
        }
        auto captured = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = captured;
        std::atomic<bool> ran{false}, handed{false};
        std::thread worker([&target = *context, &ran, &handed, captured = std::move(captured)]() mutable {
            postToThread(target, [&ran, captured = std::move(captured)] { ran = true; });
            handed.store(true, std::memory_order_relaxed);
        });
        const bool handedInTime = waitUnordered(handed);
        if (!handedInTime)
            worker.join();
        ASSERT_TRUE(handedInTime);
        context.reset();
        worker.join();
        EXPECT_TRUE(watch.expired());
        QCoreApplication::processEvents();
        EXPECT_FALSE(ran);
    }
}

} // namespace
