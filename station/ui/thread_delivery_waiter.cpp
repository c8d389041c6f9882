// Deliveries on a thread of their own while the window's thread goes on drawing.
#include "station/ui/thread_delivery_waiter.h"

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
        // Queued: the loop may not run yet; it ends as soon as it takes this.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace dcs::station::ui
