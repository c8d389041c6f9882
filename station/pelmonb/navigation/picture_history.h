// A picture view's history of the pictures chosen by browsing: up to 10 full paths in the order
// they were chosen and the position of the one on show. Choosing a picture records it after the
// one on show (what lay beyond is dropped; when all 10 places are taken the oldest goes); page
// back steps to the picture before the one on show and gives its path, and does nothing at the
// first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dcs::station::pelmonb {

class PictureHistory {
public:
    static constexpr std::size_t kEntries = 10;

    // A browsed picture, now on show.
    void Record(std::string path);
    // The path to show for page back, the position already stepped back to it (also when the
    // picture then cannot be shown); nothing at the first entry or with an empty history.
    std::optional<std::string> PageBack();

    const std::vector<std::string>& entries() const { return m_entries; }
    // The index of the entry on show; -1 with an empty history.
    int position() const { return m_position; }

private:
    std::vector<std::string> m_entries;
    int m_position = -1;
};

} // namespace dcs::station::pelmonb
