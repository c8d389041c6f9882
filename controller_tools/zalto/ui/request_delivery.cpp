// Waking the window thread for waiting requests.
#include "controller_tools/zalto/ui/request_delivery.h"

#include <QObject>

namespace dcs::zalto {

RequestQueue::Wake wakeWindowThread(QObject& context)
{
    return [&context](RequestQueue& queue) {
        QMetaObject::invokeMethod(&context, [&queue] { queue.drain(); }, Qt::QueuedConnection);
    };
}

} // namespace dcs::zalto
