// A picture view's history of the pictures it has shown: up to 10 pictures (full path and the
// bare name its caption shows) in the order they were shown, and the position of the one on show.
// Showing a picture records it after the one on show (what lay beyond is dropped; when all 10
// places are taken the oldest goes); page back steps to the picture before the one on show and
// gives it, and does nothing at the first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dcs::station::pelmonb {

struct HistoryPicture {
    std::string path;  // the file
    std::string title; // the caption: the picture's name without its folder
    bool operator==(const HistoryPicture&) const = default;
};

class PictureHistory {
public:
    static constexpr std::size_t kEntries = 10;

    // A picture now on show.
    void Record(HistoryPicture picture);
    // The picture to show for page back, the position already stepped back to it (also when the
    // picture then cannot be shown); nothing at the first entry or with an empty history.
    std::optional<HistoryPicture> PageBack();

    const std::vector<HistoryPicture>& entries() const { return m_entries; }
    // The index of the entry on show; -1 with an empty history.
    int position() const { return m_position; }

private:
    std::vector<HistoryPicture> m_entries;
    int m_position = -1;
};

} // namespace dcs::station::pelmonb
