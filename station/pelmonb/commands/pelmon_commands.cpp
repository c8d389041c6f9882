// The operator commands of one PelmonB window.
#include "station/pelmonb/commands/pelmon_commands.h"

namespace dcs::station::pelmonb {

using commands::Caller;
using commands::ClickedObject;
using commands::Flow;

// The road is given m_dialogs, the watch around the caller's dialogs, and not the dialogs
// themselves. m_road must stay declared after m_dialogs and m_station, since members are built in
// declaration order and it takes both.
PelmonCommands::PelmonCommands(PelmonStation& station, std::filesystem::path programFolder, CommandWindow window,
                               commands::CommandDialogs& dialogs, commands::RepeatTimer& timer,
                               const PelmonCommandServices& services)
    : m_pelmon(station), m_dialogs(dialogs),
      m_station(station.state.tables, station.users, services.link, services.clock, services.log),
      m_road(m_station, window == CommandWindow::View ? Caller::PelmonView : Caller::PelmonPopup, m_dialogs, timer)
{
    m_station.programFolder = std::move(programFolder);
    m_station.waiter = services.waiter;
}

// Runs before each press, release, double click and repeat, so a change of operator during a held
// press counts from the next event on.
void PelmonCommands::TakeOperator()
{
    m_station.currentOperatorLevel = m_pelmon.CurrentUserRights;
    m_station.currentOperatorName = m_pelmon.currentUser;
    m_station.historyStationAddress = m_pelmon.historyStationAddress;
}

Flow PelmonCommands::Press(const ClickedObject& object)
{
    TakeOperator();
    return m_road.Press(object);
}

Flow PelmonCommands::Release(const ClickedObject& object)
{
    TakeOperator();
    return m_road.Release(object);
}

Flow PelmonCommands::DoubleClick(const ClickedObject& object)
{
    TakeOperator();
    return m_road.DoubleClick(object);
}

void PelmonCommands::OnRepeatTimer()
{
    // The tick is dropped, not kept for later; the timer is left alone, so a later tick can repeat
    // the press.
    if (m_dialogs.AnyOpen())
        return;
    TakeOperator();
    m_road.OnRepeatTimer();
}

} // namespace dcs::station::pelmonb
