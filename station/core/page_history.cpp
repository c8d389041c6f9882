// The page history.
#include "station/core/page_history.h"

#include <algorithm>

namespace dcs::station {

void PageHistory::Start(std::string first)
{
    m_names = {};
    m_names[0] = std::move(first);
    m_last = 0;
    m_current = 0;
}

void PageHistory::Add(std::string name)
{
    // Adding follows the last entry, not the current one: with last 4 and current 2, the name goes
    // to 5 and entries 3 and 4 stay. At last 9 the shift frees position 9.
    if (m_last == kEntries - 1)
        std::move(m_names.begin() + 1, m_names.end(), m_names.begin());
    else
        ++m_last;
    m_names[static_cast<std::size_t>(m_last)] = std::move(name);
    m_current = m_last;
}

std::optional<std::string> PageHistory::Back()
{
    if (m_current == 0)
        return std::nullopt;
    --m_current;
    return m_names[static_cast<std::size_t>(m_current)];
}

} // namespace dcs::station
