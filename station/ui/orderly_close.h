// The event loop of a station program's main window, ended by its close or a stop signal.
#pragma once

class QWidget;

namespace dcs::station {

// Runs the event loop until `frame` is gone (its close deletes it) or a stop signal (SIGTERM,
// SIGINT, SIGHUP) comes, and returns the loop's status. A stop closes the frame. While a dialog or
// message box runs its own event loop inside a handler of the frame (a question of a held press's
// repeat tick, a message), the frame is not closed under that handler: every event loop ends
// first (the handler goes on and returns; a dialog it opens then returns at once), and the frame
// closes after the loop. Call it with the QApplication made.
int RunUntilClosedOrStopped(QWidget& frame);

} // namespace dcs::station
