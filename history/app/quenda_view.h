// Quenda's front end in the notification area: the never-shown view that owns the tray icon, runs
// the core's set-up and timers from the event loop, switches the icon between 133 and 134 on every
// timer message, offers "退出(&X)" on a right click and asks "要关闭历史记录吗？" before it ends.
#pragma once

#include "history/app/quenda_core.h"
#include "platform/ui/tray_icon.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <memory>

class QMenu;

namespace dcs::history {

inline constexpr unsigned kQuendaTrayIconId = 61446;
inline constexpr unsigned kQuendaIconA = 133;
inline constexpr unsigned kQuendaIconB = 134;
inline constexpr unsigned kQuendaMenuId = 128;
inline constexpr const char* kQuendaFileMenu = "文件(&F)";
inline constexpr const char* kQuendaExitItem = "退出(&X)";

// The two icons of the recording service and its menu 128, registered as the program's resources.
QIcon quendaIcon(unsigned resourceId);
void registerQuendaResources();

class CQuendaView : public QWidget {
public:
    CQuendaView(QuendaCore& core, Log& messages, std::unique_ptr<ui::TrayShell> shell = ui::makeDesktopTrayShell());
    ~CQuendaView() override;

    // The set-up of the core, then the timers.
    void OnInitialUpdate();
    // One timer message: the icon switched, then the core's work of that timer.
    void OnTimer(int id);
    // The icon's callback: right button up tracks the menu, a double click asks to close.
    void OnTrayNotification(unsigned id, unsigned mouseMessage);
    // The close request: the question, and on Yes the end. Returns true when Quenda ends.
    bool RequestClose();
    // The end without a question (a stop signal): the core's shutdown, then the event loop quits.
    void Shutdown();

    // Menu 128 as loaded for the icon, with "退出(&X)" connected to the close request.
    std::unique_ptr<QMenu> LoadTrayMenu();
    unsigned iconNumber() const { return m_iconNumber; }
    ui::CTrayIcon& trayIcon() { return m_tray; }

protected:
    bool event(QEvent* e) override;

private:
    void ScheduleTimers();

    QuendaCore& m_core;
    Log& m_messages;
    ui::CTrayIcon m_tray;
    unsigned m_iconNumber = kQuendaIconA;
    QTimer m_timer;
    std::unique_ptr<QMenu> m_menu;
    bool m_ended = false;
};

} // namespace dcs::history
