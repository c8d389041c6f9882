// The main frame's part of the online functions: the check marks of "调试运行(&D)" and
// "查找(&F)...", kept up to date as debugging and the find window change, and "设置故障组...".
#include "diagram/ui/main_frame.h"

#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/online_commands.h"

namespace dcs::diagram {

void CMainFrame::BindOnlineCommands()
{
    for (int id : {cmd::kDebug, cmd::kFind})
        if (QAction* a = Action(id))
            a->setCheckable(true);
    connect(&m_view->Online(), &OnlineCommands::stateChanged, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::OnFaultGroups() { m_view->Online().OnFaultGroups(this); }

} // namespace dcs::diagram
