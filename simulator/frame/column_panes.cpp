// The shown and hidden columns of the main frame.
#include "simulator/frame/column_panes.h"
#include "simulator/frame/frame_commands.h"

namespace dcs::simulator {

// Maps the show and hide commands to column numbers and flips a column's hidden flag, keeping the
// count of shown columns in step because enabled relies on it.
std::optional<int> ColumnPanes::columnOfCommand(int command)
{
    switch (command) {
    case cmd::kShowSimulatorList:
        return 0;
    case cmd::kShowRelationList:
        return 1;
    case cmd::kShowDcsList:
        return 2;
    default:
        return std::nullopt;
    }
}

bool ColumnPanes::toggle(int column)
{
    // The range test comes first, as enabled can reach a checked array access that throws.
    if (column < 0 || column >= kColumns || !enabled(column))
        return false;
    auto& h = m_hidden[static_cast<std::size_t>(column)];
    h = !h;
    // h already holds the new state, so hiding takes one off.
    m_visible += h ? -1 : 1;
    return true;
}

} // namespace dcs::simulator
