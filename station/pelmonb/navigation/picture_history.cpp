// The history of the pictures a view has shown.
#include "station/pelmonb/navigation/picture_history.h"

#include <utility>

namespace dcs::station::pelmonb {

// Moves a position along a bounded list of pictures. Record cuts the list to that position before
// checking whether it is full, so after a step back from ten entries, the oldest one stays.
void PictureHistory::Record(HistoryPicture picture)
{
    m_entries.resize(m_position < 0 ? 0 : static_cast<std::size_t>(m_position) + 1);
    if (m_entries.size() == kEntries)
        m_entries.erase(m_entries.begin());
    m_entries.push_back(std::move(picture));
    m_position = static_cast<int>(m_entries.size()) - 1;
}

std::optional<HistoryPicture> PictureHistory::PageBack()
{
    if (m_position <= 0)
        return std::nullopt;
    --m_position;
    return m_entries[static_cast<std::size_t>(m_position)];
}

} // namespace dcs::station::pelmonb
