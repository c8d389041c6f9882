// The message lines that any thread hands to the main thread, gathered until the main thread takes
// them all at once: only the first line after a take asks for a call on the main thread, so a
// burst of lines costs the main thread one call and one update of its list, not one per line.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace dcs::simulator {

class CommLineBatch {
public:
    // Keeps the newest `keep` lines: a list that shows at most that many would let the older go.
    explicit CommLineBatch(std::size_t keep) : m_keep(keep) {}

    // Adds a line; callable from any thread. True when no call to take the lines is pending: the
    // caller then posts the one call that takes them.
    bool add(std::string line);

    // Takes the lines gathered so far, oldest first; the next line asks for a call again.
    std::vector<std::string> take();

private:
    std::mutex m_mutex;
    std::deque<std::string> m_lines;
    std::size_t m_keep;
    bool m_pending = false;
};

} // namespace dcs::simulator
