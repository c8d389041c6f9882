// Which of the main frame's three columns are shown (0 the simulator point list, 1 the relation
// list, 2 the DCS point list with the point tree), and the commands that show and hide them: a
// command carries a check mark while its column is shown and is enabled while more than one
// column is shown or its own is hidden, so the last shown column cannot be hidden.
#pragma once

#include <array>
#include <optional>

namespace dcs::simulator {

class ColumnPanes {
public:
    static constexpr int kColumns = 3;

    // The column of a show/hide command (32773, 32776, 32771), if it is one.
    static std::optional<int> columnOfCommand(int command);

    bool hidden(int column) const { return m_hidden.at(static_cast<std::size_t>(column)); }
    int visibleCount() const { return m_visible; }
    // The command: hides a shown column, shows a hidden one. False when it is disabled.
    bool toggle(int column);
    bool enabled(int column) const { return m_visible > 1 || hidden(column); }
    bool checked(int column) const { return !hidden(column); }

private:
    std::array<bool, kColumns> m_hidden{};
    int m_visible = kColumns;
};

} // namespace dcs::simulator
