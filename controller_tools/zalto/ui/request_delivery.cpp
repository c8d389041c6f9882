// Waking the window thread for waiting requests.
#include "controller_tools/zalto/ui/request_delivery.h"

#include "platform/thread_call/thread_call.h"

namespace dcs::zalto {

RequestQueue::Wake wakeWindowThread(QObject& context)
{
    return [&context](RequestQueue& queue) { postToThread(context, [&queue] { queue.drain(); }); };
}

} // namespace dcs::zalto
