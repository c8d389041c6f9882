// OnlineCommands: the view's online functions and searches in the window. It keeps the controller
// link with the online-change log, online debugging with its monitor socket (read as datagrams
// arrive) and its once-a-second timer, the fault lists of the program's run and the two modeless
// search windows, and carries out their commands: "调试运行(&D)", forcing, holding and releasing
// outputs, "添加到某故障组...", "设置故障组..." (for the frame), "查找(&F)..." and "模块个数统计(&M)".
#pragma once

#include "diagram/online/debug_session.h"
#include "diagram/online/failure_rules.h"
#include "diagram/online/output_forcing.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <memory>

class QWidget;

namespace dcs::diagram {

class CBlockStatDlg;
class CDovoApp;
class CDovoView;
class CFindBlockDlg;

inline constexpr const char* kMsgCannotInstallTimer = "Cannot install timer!";

class OnlineCommands : public QObject {
    Q_OBJECT
public:
    // Opens the monitor socket on `monitorPort` (0: any free port).
    OnlineCommands(CDovoApp& app, CDovoView& view, std::uint16_t monitorPort);
    ~OnlineCommands() override;

    // The view's commands that this class carries out, their enabling and check marks.
    static bool Handles(int id);
    bool Enabled(int id) const;
    bool Checked(int id) const;
    void OnCommand(int id);

    // "调试运行(&D)": switches debugging of the page shown on or off.
    void OnDebug();
    // The debug timer's tick.
    void OnTimer();
    // The monitoring follows the page shown from `from` to `to` while debugging.
    bool FollowPage(int from, int to, PageFollowCaller caller);
    // The station switch with debugging on: the timer stopped and the page shown and the pages
    // feeding it told "STP". False (the timer running again, debugging going on) when the station
    // cannot be reached: the switch ends.
    bool StopForStationSwitch();
    // The station shown after a switch (or again, after a switch that ended) has debugging on: its
    // page and the pages feeding it asked for ("STR") and the timer started.
    void StartAfterStationSwitch();
    // The program ends: the stops owed and those of the debugging on are sent where the station
    // can be reached.
    void SendStopsBeforeEnd();

    void OnForce();
    void OnHold();
    void OnRelease(ReleaseKind kind);
    // "添加到某故障组..." for the selected block.
    void OnAddToFaultGroup();
    // "设置故障组...": the group settings over `parent`.
    void OnFaultGroups(QWidget* parent);
    void OnFind();
    void OnStatistics();

    ControllerLink& Link() { return m_link; }
    DebugSession& Debug() { return m_debug; }
    FaultSimulation& Faults() { return m_faults; }
    QTimer& DebugTimer() { return m_timer; }
    // Runs while the stops of a debugging ended offline are owed to the station.
    QTimer& StopsTimer() { return m_stopsTimer; }
    CFindBlockDlg* FindDialog() const { return m_find; }
    CBlockStatDlg* StatisticsDialog() const { return m_statistics; }
    // The port the monitor socket is bound to (0 while it is not open).
    std::uint16_t MonitorPort() const;
    // Ticks that found datagrams and ran.
    int TicksRun() const { return m_ticksRun; }

    // The controller addresses as the start-up read them, into the link and the sender check.
    void TakeAddresses();

signals:
    // Debugging went on or off, or a tool window opened or closed: the check marks change.
    void stateChanged();

private:
    // The debug timer started; "Cannot install timer!" when it cannot be.
    void StartTimer();
    ForcingDialogs Dialogs();
    // A tool window that is shown is hidden (true); false when it is not shown.
    bool HideIfShown(QWidget* window);
    void AfterForcing(const ForcingResult& result);

    CDovoApp& m_app;
    CDovoView& m_view;
    std::unique_ptr<OnlineChangeLog> m_changeLog;
    ControllerLink m_link;
    DebugSession m_debug;
    FaultSimulation m_faults;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_timer;
    QTimer m_stopsTimer;
    int m_ticksRun = 0;
    CFindBlockDlg* m_find = nullptr;
    CBlockStatDlg* m_statistics = nullptr;
};

} // namespace dcs::diagram
