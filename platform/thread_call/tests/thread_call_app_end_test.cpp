// Calls still waiting when the application ends: Qt drops them while it holds the lock of its event
// queue, and a thread that hands another call meanwhile waits for that lock. Neither may wait for
// the other. The application is made and ended by the case itself, in a fresh copy of this program.
#include "platform/thread_call/thread_call.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether thread `tid` of this process waits in the kernel for a lock another thread holds.
bool waitsForALock(pid_t tid)
{
    std::ifstream call("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    call >> number;
    return number == SYS_futex;
}

// A worker that hands a call to `context` once it is started, and tells its thread id.
struct Handing {
    explicit Handing(QObject& target) : context(target) {}

    QObject& context;
    std::atomic<pid_t> tid{0};
    std::thread worker;
    bool waitedForTheQueue = false; // seen waiting for the lock of the event queue

    void start()
    {
        worker = std::thread([this] {
            tid = static_cast<pid_t>(::syscall(SYS_gettid));
            dcs::postToThread(context, [] {});
        });
    }
};

// Waiting first in the queue, so dropped first as the application ends, while Qt holds its queue's
// lock: it starts the handing, and returns once the handing waits for that lock.
class StartsAHandingAsItIsDropped : public QEvent {
public:
    explicit StartsAHandingAsItIsDropped(Handing& handing) : QEvent(QEvent::User), m_handing(handing) {}
    StartsAHandingAsItIsDropped(const StartsAHandingAsItIsDropped&) = delete;
    StartsAHandingAsItIsDropped& operator=(const StartsAHandingAsItIsDropped&) = delete;
    ~StartsAHandingAsItIsDropped() override
    {
        m_handing.start();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end && !m_handing.waitedForTheQueue) {
            m_handing.waitedForTheQueue = m_handing.tid != 0 && waitsForALock(m_handing.tid);
            std::this_thread::yield();
        }
    }

private:
    Handing& m_handing;
};

// An application with a call waiting in its queue behind the event that starts the handing of
// another, ended; then this copy of the program ends with 0 once the handing has returned (with 2
// when the handing was not seen waiting for the queue, which the case needs).
[[noreturn]] void endTheApplicationWithACallWaiting()
{
    ::alarm(60); // a program that stops here ends by the alarm
    int argc = 1;
    char name[] = "thread_call_app_end";
    char* argv[] = {name, nullptr};
    auto* app = new QCoreApplication(argc, argv);
    QObject context; // outlives the application, as the handing needs
    Handing handing(context);
    QCoreApplication::postEvent(&context, new StartsAHandingAsItIsDropped(handing));
    dcs::postToThread(context, [] {});
    delete app;
    handing.worker.join();
    std::_Exit(handing.waitedForTheQueue ? 0 : 2);
}

TEST(ThreadCallAtTheEnd, ACallDroppedAsTheApplicationEndsDoesNotWaitForAThreadHandingAnother)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endTheApplicationWithACallWaiting(), ::testing::ExitedWithCode(0), "");
}

} // namespace
