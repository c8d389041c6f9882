// Calls handed to the thread of a Qt object.
#include "platform/thread_call/thread_call.h"

#include <QObject>

#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace dcs {

namespace {

// Held while a call is handed over and taken first by the call, whether it runs or is dropped
// unrun: what the handing thread did is seen done before the call runs or is given back. Taken for
// an instant only, never while a call runs. (A call the system drops at once, while it is handed,
// is given back by the handing thread itself, which holds the lock then.)
std::recursive_mutex& handingLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void takeHandedOver() { std::lock_guard handed(handingLock()); }

// A call on its way: it takes the handing lock before it runs, and before it is given back when
// it never runs (its captured values are the handing thread's until then).
class HandedCall {
public:
    explicit HandedCall(std::function<void()> call) : m_call(std::move(call)) {}
    HandedCall(HandedCall&& other) noexcept : m_call(std::move(other.m_call)) { other.m_call = nullptr; }
    HandedCall(const HandedCall&) = delete;
    HandedCall& operator=(const HandedCall&) = delete;
    HandedCall& operator=(HandedCall&&) = delete;
    ~HandedCall()
    {
        if (m_call)
            takeHandedOver();
    }

    void operator()()
    {
        takeHandedOver();
        std::function<void()> call = std::exchange(m_call, nullptr);
        call();
    }

private:
    std::function<void()> m_call;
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
