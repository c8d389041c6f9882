// A check of the simulator links' communication message lists under bursts of lines that come
// faster than the window turns, for their window tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

class QListWidget;

namespace dcs::simulator::testing {

// A burst of the lines "<prefix>0", "<prefix>1", ... and what the list shows after it.
struct MessageBurst {
    const char* prefix;
    int lines;
    int rows;          // the list's rows afterwards
    const char* first; // its first row
};

// Logs each burst through `log` on a thread of its own while the event loop stands still, then
// turns the event loop until `list` shows the burst's last line. Checks (as test failures) the
// rows and the first row the burst says, that the burst's lines that stay are the list's last
// rows in order with their own texts, that the last row alone is selected, and that the list took
// the burst in a handful of insertions, not one per line.
void ExpectBurstsShownInOneUpdate(QListWidget& list, const std::function<void(const std::string&)>& log,
                                  std::initializer_list<MessageBurst> bursts);

} // namespace dcs::simulator::testing
