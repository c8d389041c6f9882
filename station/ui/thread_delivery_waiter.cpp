// Deliveries on a thread of their own while the window's thread goes on drawing.
#include "station/ui/thread_delivery_waiter.h"

#include "platform/thread_call/thread_call.h"

#include <QEventLoop>

#include <exception>
#include <thread>

namespace dcs::station::ui {

void ThreadDeliveryWaiter::Wait(const std::function<void()>& work)
{
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: the loop may not run yet; it ends as soon as it takes this. Handed through our
        // own call queue, so that the order of the delivery's writes and the window thread's reads
        // stays visible to the thread sanitizer.
        postToThread(loop, [&loop] { loop.quit(); });
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace dcs::station::ui
