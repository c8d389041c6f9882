// The station windows' handlers on the stack and the work that waits for them.
#include "station/ui/handler_scope.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace dcs::station {

namespace {

struct RunningHandler {
    const HandlerScope* scope;
    QPointer<const QObject> window;
};

struct WaitingWork {
    QPointer<const QObject> window;
    std::function<void()> work;
};

// The windows live on the thread of the event loop: its own list.
struct HandlerState {
    std::vector<RunningHandler> running;
    std::deque<WaitingWork> waiting;
    bool runPosted = false;
};

HandlerState& State()
{
    thread_local HandlerState state;
    return state;
}

bool Owns(const QObject& window, const QObject* object)
{
    for (; object; object = object->parent())
        if (object == &window)
            return true;
    return false;
}

void RunWaitingWork()
{
    HandlerState& s = State();
    s.runPosted = false;
    // One at a time: a work may open a box of its own, whose loop runs more of them.
    for (;;) {
        const auto ready = std::ranges::find_if(s.waiting, [](const WaitingWork& w) {
            return !w.window || !HandlerRunning(*w.window);
        });
        if (ready == s.waiting.end())
            return;
        WaitingWork next = std::move(*ready);
        s.waiting.erase(ready);
        if (next.window)
            next.work();
    }
}

// From the event loop, once the handler that ended has returned.
void PostWaitingWork()
{
    HandlerState& s = State();
    if (s.runPosted || s.waiting.empty())
        return;
    s.runPosted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { RunWaitingWork(); }, Qt::QueuedConnection);
}

} // namespace

HandlerScope::HandlerScope(const QObject& window)
{
    State().running.push_back({this, &window});
}

HandlerScope::~HandlerScope()
{
    std::vector<RunningHandler>& running = State().running;
    const auto mine = std::ranges::find_if(running, [this](const RunningHandler& h) { return h.scope == this; });
    if (mine != running.end())
        running.erase(mine);
    PostWaitingWork();
}

bool HandlerRunning(const QObject& window)
{
    return std::ranges::any_of(State().running, [&window](const RunningHandler& h) { return Owns(window, h.window); });
}

void AfterHandlers(const QObject& window, std::function<void()> work)
{
    if (!HandlerRunning(window)) {
        work();
        return;
    }
    State().waiting.push_back({&window, std::move(work)});
}

} // namespace dcs::station
