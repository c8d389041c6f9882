// A data race of our own code, on purpose, in the destructor of a value captured by a handed call
// (platform/thread_call) that is dropped unrun while it is being handed: tools/tsan_tests.sh runs it
// under ThreadSanitizer with the Qt suppressions and fails unless the race is reported, so that what
// a dropped call captured is let go where our code is watched, not under a Qt function that the
// suppressions name.
#include "platform/thread_call/thread_call.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace {

int g_unguarded = 0;

// Drops every call event posted to an object that has an event waiting already, at once on the
// posting thread, before the posting has come back: as Qt drops a call whose receiver is going.
class DroppingCalls : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;

protected:
    bool compressEvent(QEvent* event, QObject* receiver, QPostEventList* posted) override
    {
        if (event->type() != QEvent::MetaCall)
            return QCoreApplication::compressEvent(event, receiver, posted);
        delete event;
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    DroppingCalls app(argc, argv);
    QObject context;
    QCoreApplication::postEvent(&context, new QEvent(QEvent::User));

    std::atomic<bool> written{false};
    std::thread other([&] {
        ++g_unguarded;
        written.store(true, std::memory_order_relaxed);
    });
    // Relaxed: the wait orders nothing, so the two writes race.
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::yield();

    // The one value the call captured writes as it goes, once, with the call dropped.
    std::shared_ptr<void> captured(nullptr, [](void*) { ++g_unguarded; });
    dcs::postToThread(context, [captured = std::move(captured)] {});
    other.join();
    return g_unguarded == 2 ? 0 : 1;
}
