// Calls handed from one thread to the thread of a Qt object, run there from its event loop. Qt's
// event queue orders what the handing thread did before the call with a lock of its own that the
// thread sanitizer cannot see (Qt is not built with it): a queued call, its captured values and the
// answer of a blocking one would be reported as races. Here the handing thread puts the call in
// place under a lock of ours that the receiving thread takes before it looks at anything of the
// call (also when it drops the call unrun, before its captured values go), and a blocking call
// hands its end back through a future, so that every order stays visible. Qt's own call event goes
// unwatched in the handing; what a call captured goes in our code, never inside Qt's handing, also
// when Qt drops the call there.
#pragma once

#include <functional>

class QObject;

namespace dcs {

// Runs `call` on the thread of `context` from its event loop, after the calls handed before it;
// returns at once. From any thread, that of `context` too. `context` must outlive the call or its
// dropping (a call not run when `context` or its thread ends is dropped).
void postToThread(QObject& context, std::function<void()> call);

// Runs `call` on the thread of `context` and returns once it has run: true, or false when the call
// was dropped without running. Not from the thread of `context` (it would wait for itself).
bool runOnThread(QObject& context, std::function<void()> call);

} // namespace dcs
