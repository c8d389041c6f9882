// A window's message that opens after the handler that asked for it.
#pragma once

#include "platform/log/log.h"

#include <string>

class QObject;

namespace dcs::station {

// A message that a timer tick, a paint or another handler of `window` has to say, shown through
// `boxes` from the event loop once the handler has returned, with nothing of the window on the
// stack: a box runs an event loop of its own, in which the program may close the window (its
// close box, a stop signal), and a handler that went on after the box would work in a window that
// is gone. When the window is gone before the box would open, the message is dropped (the program
// is closing). `boxes` must outlive the window.
void ShowAfterHandler(const QObject& window, Log& boxes, std::string text);

} // namespace dcs::station
