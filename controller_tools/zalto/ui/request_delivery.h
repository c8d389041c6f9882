// The road of a remote request from the request port's thread to the manager's window thread: the
// bytes wait in the request queue, and the window thread is woken to take them from its event loop.
#pragma once

#include "controller_tools/zalto/requests/request_queue.h"

class QObject;

namespace dcs::zalto {

// The queue's wake call: its drain() posted to the thread of `context`, which must outlive the
// queue.
RequestQueue::Wake wakeWindowThread(QObject& context);

} // namespace dcs::zalto
