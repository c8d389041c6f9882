// The locate commands.
#include "simulator/frame/locate_commands.h"

#include <algorithm>
#include <array>

namespace dcs::simulator {

namespace {

// Ties each locate command id to a point group and one end of it, and serves the table whole, by
// id or as menu text. The ids do not rise evenly, as 32801 stands before 32800, so group and end
// are read from the table and not computed from the id.
constexpr std::array<LocateCommand, 16> kCommands = {{
    {32796, CNexloDoc::RowAI, false},
    {32797, CNexloDoc::RowAI, true},
    {32798, CNexloDoc::RowDI, false},
    {32799, CNexloDoc::RowDI, true},
    {32801, CNexloDoc::RowRT, false},
    {32800, CNexloDoc::RowRT, true},
    {32803, CNexloDoc::RowTC, false},
    {32802, CNexloDoc::RowTC, true},
    {32806, CNexloDoc::RowAO, false},
    {32804, CNexloDoc::RowAO, true},
    {32808, CNexloDoc::RowDO, false},
    {32807, CNexloDoc::RowDO, true},
    {32809, CNexloDoc::RowSimAnalog, false},
    {32810, CNexloDoc::RowSimAnalog, true},
    {32811, CNexloDoc::RowSimDigital, false},
    {32812, CNexloDoc::RowSimDigital, true},
}};

// Indexed by the RowKind value, so the names must stand in the order of that enum; a name left out
// would leave a null pointer.
constexpr std::array<const char*, CNexloDoc::kRowKinds> kGroupNames = {"AI", "DI", "RT", "TC", "AO", "DO", "PAT", "PDT"};

} // namespace

std::span<const LocateCommand> locateCommands() { return kCommands; }

std::optional<LocateCommand> locateCommand(int id)
{
    const auto* at = std::find_if(kCommands.begin(), kCommands.end(), [id](const LocateCommand& c) { return c.id == id; });
    if (at == kCommands.end())
        return std::nullopt;
    return *at;
}

std::string locateCommandText(const LocateCommand& command)
{
    // The leading std::string makes each + join text, since two plain literals cannot be added.
    // RowSimAnalog with last set gives "定位到PAT数据点结束".
    return std::string("定位到") + kGroupNames[static_cast<std::size_t>(command.group)] + "数据点" +
           (command.last ? "结束" : "开始");
}

} // namespace dcs::simulator
