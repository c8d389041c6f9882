// The history of browsed pictures.
#include "station/pelmonb/navigation/picture_history.h"

#include <utility>

namespace dcs::station::pelmonb {

void PictureHistory::Record(std::string path)
{
    m_entries.resize(m_position < 0 ? 0 : static_cast<std::size_t>(m_position) + 1);
    if (m_entries.size() == kEntries)
        m_entries.erase(m_entries.begin());
    m_entries.push_back(std::move(path));
    m_position = static_cast<int>(m_entries.size()) - 1;
}

std::optional<std::string> PictureHistory::PageBack()
{
    if (m_position <= 0)
        return std::nullopt;
    --m_position;
    return m_entries[static_cast<std::size_t>(m_position)];
}

} // namespace dcs::station::pelmonb
