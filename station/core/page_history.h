// The page history of an operator station's main view: the file names of the last ten pictures
// chosen, the position of the last entry written and the position of the picture on show.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace dcs::station {

class PageHistory {
public:
    static constexpr int kEntries = 10;

    // The start picture at position 0.
    void Start(std::string first);
    // A picture chosen: written after the last entry; with all ten positions used the entries move
    // down one place (position 0 drops out) and the name goes to position 9. The current page is
    // then the last.
    void Add(std::string name);
    // Page back: nothing at position 0; otherwise the current page goes back one and its name is
    // returned (what is then shown is the caller's affair).
    std::optional<std::string> Back();

    const std::string& at(int position) const { return m_names[static_cast<std::size_t>(position)]; }
    int lastPage() const { return m_last; }
    int currentPage() const { return m_current; }

private:
    std::array<std::string, kEntries> m_names{};
    int m_last = 0;
    int m_current = 0;
};

} // namespace dcs::station
