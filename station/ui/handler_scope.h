// The handlers of the station's windows that are on the stack, and the work that waits for them.
#pragma once

#include <functional>

class QObject;

namespace dcs::station {

// Marks a handler of `window` (a mouse handler, a tick that repeats a press) as on the stack while
// it lives. Such a handler may open a box or dialog, whose own event loop runs what other programs
// and timers queued meanwhile (a picture asked for by another program); what would replace the
// picture the handler works on, or delete the window under it, waits for it (AfterHandlers).
class HandlerScope {
public:
    explicit HandlerScope(const QObject& window);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Whether a handler of `window`, or of a window it owns (a child object, such as its pop-up
// windows), is on the stack.
bool HandlerRunning(const QObject& window);

// Runs `work` at once when no handler of `window` (or of a window it owns) is on the stack;
// otherwise from the event loop once the last of them has returned, in the order asked. Work for a
// window that is gone by then is dropped.
void AfterHandlers(const QObject& window, std::function<void()> work);

} // namespace dcs::station
