// Calls handed to the window thread from a worker: they run there in order, a waited call's result
// is seen by the worker, and a call dropped unrun ends the wait instead of holding the worker.
#include "platform/thread_call/thread_call.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using dcs::postToThread;
using dcs::runOnThread;

// Runs the window thread's loop until `done` is set (at most 10 s).
bool loopUntil(const std::atomic<bool>& done) { return QTest::qWaitFor([&] { return done.load(); }, 10000); }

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
// it takes no event, without looking at it (the call's event is the handing thread's until the call
// takes the handing lock, which a dropped call does only as it is given back).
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

} // namespace
