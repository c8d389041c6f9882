// The event loop of a station program's main window, ended by its close or a stop signal, and the
// stop signals of its start-up.
#pragma once

#include "platform/ui/orderly_stop.h"

#include <functional>

class QWidget;

namespace dcs::station {

// A station program's orderly stop, taken from the start of its start-up on (make it right after
// the QApplication). A stop signal (SIGTERM, SIGINT, SIGHUP) during the start-up ends the box or
// dialog in hand (those after it return at once) and is kept: once the start-up has returned, the
// program ends with status 1 when StartupStopSignal() says so. After the start-up, Run's loop ends
// as RunUntilClosedOrStopped's.
class StationStop {
public:
    StationStop();
    StationStop(const StationStop&) = delete;
    StationStop& operator=(const StationStop&) = delete;

    // The first stop signal that came during the start-up, or 0.
    int StartupStopSignal() const { return m_stop.stopSignal(); }
    // The start-up is over: the event loop as RunUntilClosedOrStopped runs it.
    int Run(QWidget& frame);

private:
    std::function<void(int)> m_running;
    dcs::ui::StartupStop m_stop;
};

// Runs the event loop until `frame` is gone (its close deletes it) or a stop signal (SIGTERM,
// SIGINT, SIGHUP) comes, and returns the loop's status. A stop closes the frame. While a dialog,
// a message box or a delivery's wait runs its own event loop inside a handler of the frame (a
// question of a held press's repeat tick, a message, a press waiting for its peer), the frame is
// not closed under that handler: every event loop ends first (the handler goes on and returns; a
// dialog it opens then returns at once, a delivery still goes out), and the frame closes after the
// loop. Call it with the QApplication made.
int RunUntilClosedOrStopped(QWidget& frame);

} // namespace dcs::station
