// The message lines gathered for the main thread.
#include "simulator/messages/comm_line_batch.h"

#include <iterator>
#include <utility>

namespace dcs::simulator {

// Gathers lines under one mutex that also guards the pending flag, so a line added during a take()
// either leaves with it or asks for a new call.
bool CommLineBatch::add(std::string line)
{
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
    // With m_keep at 3, a fourth line pushes out the first.
    if (m_lines.size() > m_keep)
        m_lines.pop_front();
    const bool ask = !m_pending;
    m_pending = true;
    return ask;
}

std::vector<std::string> CommLineBatch::take()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> lines(std::make_move_iterator(m_lines.begin()), std::make_move_iterator(m_lines.end()));
    m_lines.clear();
    m_pending = false;
    return lines;
}

} // namespace dcs::simulator
