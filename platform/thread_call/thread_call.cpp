// Calls handed to the thread of a Qt object.
#include "platform/thread_call/thread_call.h"

#include <QObject>

#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace dcs {

namespace {

// Held while a call is handed over and taken before the call is first looked at on any thread,
// whether it runs or is dropped unrun: what the handing thread did is seen done before the call runs
// or is given back. Taken for an instant only, never while a call runs. (A call the system drops at
// once, while it is handed, is given back by the handing thread itself, which holds the lock then.)
std::recursive_mutex& handingLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// A call on its way, in the slot object that Qt's call event holds. Who frees what: the call and
// what it captured go on the thread that takes the call out under the lock, once it has run or at
// once when it is dropped. The slot object goes on the thread that lets it go last: the receiving
// thread once it has run or dropped the call, or the handing thread, still holding the lock, when
// the receiving thread dropped the event before the handing returned. Qt's event itself is Qt's
// own, made by Qt on the handing thread and freed by Qt on the thread that runs or drops it, which
// may be before the handing has returned (tools/tsan/qt.supp).
class HandedCall {
public:
    explicit HandedCall(std::function<void()> call) : m_call(std::move(call)) {}
    // Moved only on the handing thread, inside the handing.
    HandedCall(HandedCall&& other) noexcept : m_call(std::exchange(other.m_call, nullptr)) {}
    HandedCall(const HandedCall&) = delete;
    HandedCall& operator=(const HandedCall&) = delete;
    HandedCall& operator=(HandedCall&&) = delete;
    ~HandedCall() { take(); }

    void operator()()
    {
        std::function<void()> call = take();
        call();
    }

private:
    std::function<void()> take()
    {
        std::lock_guard handed(handingLock());
        return std::exchange(m_call, nullptr);
    }

    std::function<void()> m_call; // under the handing lock
};

} // namespace

void postToThread(QObject& context, std::function<void()> call)
{
    std::lock_guard handing(handingLock());
    QMetaObject::invokeMethod(&context, HandedCall(std::move(call)), Qt::QueuedConnection);
}

bool runOnThread(QObject& context, std::function<void()> call)
{
    std::promise<void> ran;
    std::future<void> end = ran.get_future();
    // The promise goes with the call alone: a call dropped unrun breaks it, and the wait ends.
    postToThread(context, [call = std::move(call), ran = std::make_shared<std::promise<void>>(std::move(ran))] {
        call();
        ran->set_value();
    });
    try {
        end.get();
        return true;
    } catch (const std::future_error&) {
        return false;
    }
}

} // namespace dcs
