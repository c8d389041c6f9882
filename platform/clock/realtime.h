// Scheduling of a time-critical thread: fixed real-time priority and a fine timer slack, so that
// a periodic thread wakes on time while ordinary work runs beside it.
#pragma once

#include <string>

namespace dcs {

// Puts the calling thread under first-in-first-out real-time scheduling at `priority` (1..99)
// and sets its timer slack to 1 us. Returns an empty text, or why the system refused the
// priority (then the thread keeps its ordinary scheduling; the slack is set either way).
std::string makeThreadRealtime(int priority);

} // namespace dcs
