// Calls handed to the thread of a Qt object.
#include "platform/thread_call/thread_call.h"

#include <QObject>

#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace dcs {

namespace {

// Taken by every touch of a call on its way, for an instant: the handing thread puts the call in
// place under it, and whichever thread runs the call or drops it unrun takes the call out under it
// before it looks at anything of it, so that what the handing thread did before is seen done. It is
// never held while Qt is called or a call's code runs: Qt drops the calls still waiting when the
// application ends while it holds the lock of its event queue, and a handing thread that held this
// lock while it waited for that one would stop both.
std::mutex& handingLock()
{
    static std::mutex lock;
    return lock;
}

// A call on its way, in the slot object that Qt's call event holds; it gets there by moves on the
// handing thread, before Qt has the event. Who frees what: the call and what it captured go on the
// thread that takes the call out, once it has run or at once when it is dropped. The slot object
// goes on the thread that lets it go last: the receiving thread once it has run or dropped the
// call, or the handing thread when the receiving thread dropped the event before the handing
// returned. Qt's event itself is Qt's own, made by Qt on the handing thread and freed by Qt on the
// thread that runs or drops it, which may be before the handing has returned (tools/tsan/qt.supp).
class HandedCall {
public:
    explicit HandedCall(std::function<void()> call)
    {
        std::lock_guard handed(handingLock());
        m_call = std::move(call);
    }
    HandedCall(HandedCall&& other) noexcept : HandedCall(other.take()) {}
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
