// The orderly stop of a window program: SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, a
// supervising script) reach the event loop, which runs the program's close path without questions.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace dcs::ui {

// Calls `onStop` once, from the event loop, with the number of the first stop signal that arrives;
// later ones are ignored. The handlers write one byte to a pipe and do nothing else. Destroying the
// returned object gives the three signals their default actions back. One at a time per process.
std::unique_ptr<QObject> installOrderlyStop(std::function<void(int signal)> onStop);

} // namespace dcs::ui
