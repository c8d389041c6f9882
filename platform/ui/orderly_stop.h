// The orderly stop of a window program: SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, a
// supervising script), at any moment from the program's first statement on, reach the event loop,
// which runs the program's close path without questions. One of them that was ignored as the
// program started (SIGHUP under nohup) stays ignored, and the program runs on through it.
#pragma once

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace dcs::ui {

// Holds back the stop signals the program takes (blocks them in the calling thread and in every
// thread it starts after): the first statement of every window program's main, so that a stop that
// comes before its orderly stop is in place waits for it instead of ending the program by the
// signal. A stop signal ignored at the program's start is not held: held, the kernel would keep it
// for the orderly stop. Children the program starts begin with the signals unblocked and those
// the program takes at their default actions (the program starters see to it).
void holdStopSignals();

// Calls `onStop` from the event loop with the number of each stop signal that arrives (signals that
// arrive together count once), also when an earlier call is still in hand: a stop that did not end
// the program can be asked for again, so `onStop` must bear being called more than once. The
// handlers write one byte to a pipe and do nothing else. The stop signals must be held
// (holdStopSignals) in the calling thread, else it throws std::logic_error: a main that forgot to
// hold them first ends at once, in every test that starts it. Once the handlers are in place the
// signals are let through, a stop that was held included. Destroying the returned object (the
// program's teardown) holds them again and ignores them: a further stop neither interrupts nor
// ends the teardown. One at a time per process.
std::unique_ptr<QObject> installOrderlyStop(std::function<void(int signal)> onStop);

// Runs `start`, a call that starts another program through Qt (QProcess::startDetached, the
// desktop services), so that the program begins with the stop signals let through at their default
// actions, whatever this program holds back or ignores at the moment (one ignored at this
// program's start stays ignored for it too); a stop that comes meanwhile is taken as it would have
// been. Returns what `start` returns.
bool startWithStopSignalsReset(const std::function<bool()>& start);

// Whether a handler's box, dialog or wait runs an event loop of its own now, over the program's
// own loop (QApplication::exec, or the dialog that is the whole program): a window closed now would
// go from under that handler.
bool handlerLoopRunning();

// Whether a stop request waits for the handlers on the stack to return (every event loop is ending
// for it): work that would begin something new - ask a peer again, open a window - is left undone.
bool stopPending();

// The orderly stop of a program whose start-up shows message boxes and dialogs. A stop request
// during the start-up ends the box or dialog in hand (those after it return at once) and is kept:
// the caller, once its start-up returns, ends with status 1 when stopSignal() says so. After
// started(), a stop request runs `onStop` from the program's own event loop; one that comes while
// a handler's box, dialog or wait runs a loop of its own (handlerLoopRunning) is not taken under
// that handler: every event loop ends (the handlers go on and return; a box or dialog they open
// then returns at once, as cancelled), and exec() runs `onStop` once the program's loop has
// returned. A program whose own loop is not exec() calls takeStopAfterLoop() after it.
class StartupStop {
public:
    explicit StartupStop(std::function<void(int signal)> onStop);
    ~StartupStop();
    StartupStop(const StartupStop&) = delete;
    StartupStop& operator=(const StartupStop&) = delete;

    // The first stop signal that came during the start-up, or 0.
    int stopSignal() const { return m_stopSignal; }
    void started() { m_started = true; }
    // The program's event loop (QApplication::exec), then a stop that waited for it; its status.
    int exec();
    // A stop that came while a handler's loop ran: `onStop` now. Nothing when none waits.
    void takeStopAfterLoop();

private:
    std::function<void(int)> m_onStop;
    std::unique_ptr<QObject> m_watcher;
    bool m_started = false;
    int m_stopSignal = 0;
    int m_afterLoop = 0; // the stop that waits for the handlers, or 0
};

// The start and event loop of a program whose main window goes away as it closes: `start` (the
// start-up, boxes and dialogs included) returns the main window, or null when the program is not
// to run; then the loop runs until the window is gone. A stop signal closes the window (once the
// handlers on the stack have returned, as StartupStop takes it), and during `start` ends the
// start-up. Returns 1 when stopped during the start-up (the caller's objects let
// go what the start-up made), 0 when `start` gave no window, else the loop's status.
int runUntilMainWindowGone(const std::function<QWidget*()>& start);

} // namespace dcs::ui
