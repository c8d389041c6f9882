// The lines of the communication message list.
#include "simulator/messages/comm_info_list.h"

namespace dcs::simulator {

// Keeps the list's lines together with its shown or hidden state: lines are stored and counted
// only while the list is visible, and hiding it keeps those already there.
void CommInfoList::OnCommMessages(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    if (!m_exists) {
        m_exists = true;
        m_visible = true;
    }
    if (!m_visible)
        return;
    for (const std::string& line : lines) {
        if (m_lines.size() >= kMaxLines)
            m_lines.pop_front();
        m_lines.push_back(line);
    }
    m_selected = static_cast<int>(m_lines.size()) - 1;
    m_appended += lines.size();
}

void CommInfoList::OnToggleCommand()
{
    // m_visible starts false, so a first toggle creates the list and shows it.
    if (!m_exists)
        m_exists = true;
    m_visible = !m_visible;
}

void CommInfoList::ShowAtExchangeStart()
{
    m_exists = true;
    m_visible = true;
}

} // namespace dcs::simulator
