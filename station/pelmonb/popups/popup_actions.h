// What window B keeps for its operator actions: its boxes and keypads owned by the window, its
// timer 3 and its command road.
#pragma once

#include "station/pelmonb/commands/pelmon_commands.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/ui/window_command_dialogs.h"

namespace dcs::station::pelmonb {

struct CPopupActionDlg::Actions {
    class Repeat : public commands::RepeatTimer {
    public:
        explicit Repeat(CPopupActionDlg& w) : m_window(w) {}
        void Start(commands::Millis period) override { m_window.StartTimer(3, static_cast<int>(period.count())); }
        void Stop() override { m_window.StopTimer(3); }

    private:
        CPopupActionDlg& m_window;
    };

    explicit Actions(CPopupActionDlg& w)
        : dialogs(&w), repeat(w),
          commands(w.m_services.station, w.m_services.programFolder, CommandWindow::PopupB, dialogs, repeat,
                   w.m_services.commands)
    {
    }

    ui::WindowCommandDialogs dialogs;
    Repeat repeat;
    PelmonCommands commands;
};

} // namespace dcs::station::pelmonb
