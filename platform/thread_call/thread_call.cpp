// Calls handed to the thread of a Qt object.
#include "platform/thread_call/thread_call.h"

#include <QObject>

#include <future>
#include <memory>
#include <mutex>

namespace dcs {

namespace {

// Held while a call is handed over and taken first by the call: what the handing thread did is
// seen done before the call runs. Taken for an instant only, never while a call runs.
std::mutex& handingLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void postToThread(QObject& context, std::function<void()> call)
{
    std::lock_guard handing(handingLock());
    QMetaObject::invokeMethod(
        &context,
        [call = std::move(call)] {
            { std::lock_guard handed(handingLock()); }
            call();
        },
        Qt::QueuedConnection);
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
