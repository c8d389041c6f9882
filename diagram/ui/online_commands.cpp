// The view's online functions and searches.
#include "diagram/ui/online_commands.h"

#include "diagram/online/failure_edit.h"
#include "diagram/ui/block_stat_dlg.h"
#include "diagram/ui/blocks/logic/force_digital_dlg.h"
#include "diagram/ui/core/debug_repaint.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/failure_edit_dlg.h"
#include "diagram/ui/failure_group_dialogs.h"
#include "diagram/ui/find_block_dlg.h"
#include "diagram/ui/forcing_dialogs.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/ui/feedback.h"
#include "pointdb/point_database.h"

#include <QRect>

#include <algorithm>

namespace dcs::diagram {

namespace {

// Handles searches this list, and the default branch of Enabled falls back on it. A command
// without a case of its own in Enabled, such as kFind, is therefore enabled at all times, while an
// id missing here is disabled and OnCommand drops it.
constexpr int kCommands[] = {cmd::kDebug,        cmd::kForceOutput, cmd::kHoldOutput,      cmd::kReleaseForce,
                             cmd::kReleaseHold,  cmd::kFind,        cmd::kStatistics,      cmd::kAddToFaultGroup};

// Interval of both timers: the debug tick and the retry of owed stops.
constexpr int kTickMillis = 1000;

} // namespace

// The initialisers depend on the member order in the class: m_link takes a reference to
// *m_changeLog and m_debug one to m_link, so both targets must be declared earlier. The status
// callback captures app by reference, so the application object has to outlive this one.
OnlineCommands::OnlineCommands(CDovoApp& app, CDovoView& view, std::uint16_t monitorPort)
    : m_app(app),
      m_view(view),
      m_changeLog(std::make_unique<OnlineChangeLog>(programFolder(), systemSecondsClock(), app.log())),
      m_link(app.Document(), g_pointDatabase.listNodeProp, *m_changeLog, app.log(),
             ControllerLinkSettings{g_controllerHostAddress, Millis(3000)},
             [&app](CDovoDoc&) { app.RefreshStationStatus(); }, [] { ui::beep(); }),
      m_debug(m_link, g_debugRunning, g_peerAddress)
{
    // When the socket cannot be opened, m_notifier stays null and no datagrams are read; the
    // timers are connected all the same.
    if (m_debug.OpenMonitorSocket(monitorPort)) {
        m_notifier = new QSocketNotifier(m_debug.MonitorSocketDescriptor(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { m_debug.ReceivePending(); });
    }
    connect(&m_timer, &QTimer::timeout, this, &OnlineCommands::OnTimer);
    // Each timeout tries the owed stops again, and the first true result ends the retries. The
    // timer runs only after the OnStopsOwed callback has started it.
    connect(&m_stopsTimer, &QTimer::timeout, this, [this] {
        if (m_debug.SendPendingStops())
            m_stopsTimer.stop();
    });
    // The station's controller may only have stalled: its stops are sent once it is back, also
    // while "第%d号站离线！" is still up.
    m_debug.OnStopsOwed([this] { m_stopsTimer.start(kTickMillis); });
}

// No stops are sent to the station from here; SendStopsBeforeEnd has to be called earlier for
// that. The search windows are not deleted here either: they were created with the view as parent.
OnlineCommands::~OnlineCommands()
{
    m_timer.stop();
    m_stopsTimer.stop();
    delete m_notifier; // before the socket it watches is closed
    m_notifier = nullptr;
    m_debug.CloseMonitorSocket();
}

std::uint16_t OnlineCommands::MonitorPort() const { return m_debug.MonitorPort(); }

bool OnlineCommands::Handles(int id) { return std::find(std::begin(kCommands), std::end(kCommands), id) != std::end(kCommands); }

// Forcing, holding and releasing depend on the selection and on debugging, where each non-zero
// g_debugRunning counts as on. Adding a fault depends on the selection and the read-only flag
// instead.
bool OnlineCommands::Enabled(int id) const
{
    const bool debugging = g_debugRunning != 0;
    switch (id) {
    case cmd::kForceOutput:
    case cmd::kHoldOutput: return CanForceOrHold(m_view.m_selection, debugging);
    case cmd::kReleaseForce: return CanRelease(m_view.m_selection, debugging, kOutputForced);
    case cmd::kReleaseHold: return CanRelease(m_view.m_selection, debugging, kOutputHeld);
    case cmd::kAddToFaultGroup: return CanAddFault(m_view.m_selection, g_readOnly != 0);
    default: return Handles(id);
    }
}

bool OnlineCommands::Checked(int id) const
{
    switch (id) {
    case cmd::kDebug: return g_debugRunning == 1;
    // m_find is null until the first search, which counts as not checked.
    case cmd::kFind: return m_find && m_find->isVisible();
    default: return false;
    }
}

void OnlineCommands::OnCommand(int id)
{
    // The state is tested again here, because it may have changed since the menu was last updated.
    if (!Enabled(id))
        return;
    switch (id) {
    case cmd::kDebug: OnDebug(); break;
    case cmd::kForceOutput: OnForce(); break;
    case cmd::kHoldOutput: OnHold(); break;
    case cmd::kReleaseForce: OnRelease(ReleaseKind::Force); break;
    case cmd::kReleaseHold: OnRelease(ReleaseKind::Hold); break;
    case cmd::kAddToFaultGroup: OnAddToFaultGroup(); break;
    case cmd::kFind: OnFind(); break;
    case cmd::kStatistics: OnStatistics(); break;
    default: break;
    }
}

// Called ahead of the work with the controller, so that a changed global address takes effect with
// the next command and not only after a restart.
void OnlineCommands::TakeAddresses()
{
    m_link.SetHostAddress(g_controllerHostAddress);
    m_debug.SetAcceptedSender(g_peerAddress);
}

// ---------------------------------------------------------------------------------------------
// Debugging.

void OnlineCommands::OnDebug()
{
    TakeAddresses();
    const DebugSession::Toggled toggled = m_debug.Toggle(m_view.m_currentPage);
    // Nothing was switched, so the timers, the picture and the check marks stay as they are.
    if (toggled == DebugSession::Toggled::Unchanged)
        return;
    m_view.update();
    // Toggling may have settled the stops still owed; the retry timer then has nothing left to
    // send.
    if (!m_debug.StopsPending())
        m_stopsTimer.stop();
    if (toggled == DebugSession::Toggled::On) {
        StartTimer();
    } else {
        m_timer.stop();
    }
    emit stateChanged();
}

// One tick of debugging. Stale values are repainted even when the tick did not run; the rest, from
// the counter on, is for ticks that ran. Going offline stops the timer and has the check marks
// updated; otherwise just the areas that show live values are repainted.
void OnlineCommands::OnTimer()
{
    const DebugSession::TickResult r = m_debug.Tick(m_view.m_currentPage);
    if (r.markedStale)
        m_view.update(); // the values shown are not current
    if (!r.ran)
        return;
    ++m_ticksRun;
    if (r.wentOffline) {
        m_timer.stop();
        m_view.update();
        emit stateChanged();
        return;
    }
    // Debugging can be off after the tick without the offline result, and then there are no live
    // values to repaint.
    if (!m_debug.Running())
        return;
    // QRect built from two corner points includes both of them: left 10 and right 30 give a width
    // of 21 pixels, so the right and bottom edges are repainted too.
    for (const DeviceRect& a : DebugTickAreas(m_view, r.fedConnectors))
        m_view.update(QRect(QPoint(a.left, a.top), QPoint(a.right, a.bottom)));
}

bool OnlineCommands::FollowPage(int from, int to, PageFollowCaller caller)
{
    TakeAddresses();
    return m_debug.FollowPage(from, to, caller);
}

void OnlineCommands::StartTimer()
{
    m_timer.start(kTickMillis);
    // QTimer::start returns nothing, so isActive tells whether the timer was installed.
    if (!m_timer.isActive())
        m_app.log().Show(Message{kMsgCannotInstallTimer, "", MessageKind::Warning});
}

bool OnlineCommands::StopForStationSwitch()
{
    // Stopped first, so that no debug tick runs while the stops are being sent. If they fail, the
    // timer is started again below and debugging goes on.
    m_timer.stop();
    TakeAddresses();
    if (m_debug.StopForSwitch(m_view.m_currentPage))
        return true;
    m_timer.start(kTickMillis);
    return false;
}

// Counterpart of StopForStationSwitch, which leaves the timer stopped on success. The view is
// repainted and stateChanged emitted here, once the switch is over.
void OnlineCommands::StartAfterStationSwitch()
{
    TakeAddresses();
    StartTimer();
    m_debug.StartAfterSwitch(m_view.m_currentPage);
    m_view.update();
    emit stateChanged();
}

void OnlineCommands::SendStopsBeforeEnd()
{
    TakeAddresses();
    m_debug.SendStopsBeforeEnd(m_view.m_currentPage);
    // Both timers stop only after the sending, and nothing retries from then on.
    m_timer.stop();
    m_stopsTimer.stop();
}

// ---------------------------------------------------------------------------------------------
// Forcing and holding.

ForcingDialogs OnlineCommands::Dialogs()
{
    ForcingDialogs d;
    d.chooseOutput = [this](int typeCode, int outputCount) -> std::optional<int> {
        CChooseOutputDlg dlg(typeCode, outputCount, &m_view);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.m_output;
    };
    d.analogValue = [this]() -> std::optional<double> {
        CForceAnalogDlg dlg(m_app.log(), &m_view);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.m_value;
    };
    d.digitalValue = [this] { return AskForcedDigitalValue(&m_view); };
    d.releaseOutput = [this](const std::vector<int>& outputs) -> std::optional<int> {
        CReleaseOutputDlg dlg(outputs, &m_view);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.m_output;
    };
    // Read anew at each call: the timer keeps ticking while a modal dialog is open, so debugging
    // may have ended before the user answers.
    d.debugging = [] { return g_debugRunning != 0; };
    return d;
}

void OnlineCommands::AfterForcing(const ForcingResult& result)
{
    if (result.repaint)
        m_view.update();
}

void OnlineCommands::OnForce()
{
    // Without a block to act on, the command does nothing; OnHold and OnRelease follow the same
    // pattern.
    if (const CQvObj* block = CommandBlock(m_view.m_selection)) {
        TakeAddresses();
        AfterForcing(ForceOutput(m_link, m_app.Document().m_station, *block, Dialogs()));
    }
}

void OnlineCommands::OnHold()
{
    if (const CQvObj* block = CommandBlock(m_view.m_selection)) {
        TakeAddresses();
        AfterForcing(HoldOutput(m_link, m_app.Document().m_station, *block, Dialogs()));
    }
}

void OnlineCommands::OnRelease(ReleaseKind kind)
{
    if (const CQvObj* block = CommandBlock(m_view.m_selection)) {
        TakeAddresses();
        AfterForcing(ReleaseOutput(m_link, m_app.Document().m_station, *block, kind, Dialogs()));
    }
}

// ---------------------------------------------------------------------------------------------
// Fault groups.

void OnlineCommands::OnAddToFaultGroup()
{
    // The method is public and can be called without OnCommand, so it checks for itself. The check
    // must stay ahead of front(), which needs a non-empty selection.
    if (!CanAddFault(m_view.m_selection, g_readOnly != 0))
        return;
    const int sequence = m_view.m_selection.front()->rectCount;
    Log& log = m_app.log();
    // The question is asked only while no group exists, since a fault needs a group to go into.
    if (m_faults.m_failureGroups.IsEmpty() &&
        log.Ask(Message{kAskDefineGroup, "", MessageKind::Question}, Buttons::YesNo) == Answer::Yes) {
        CAddFailureGroupDlg dlg(log, &m_view);
        if (dlg.exec() == QDialog::Accepted)
            DefineFailureGroup(m_faults, dlg.m_input);
    }
    // Reached with no group after the answer No, a cancelled dialog or a definition that added
    // nothing.
    if (m_faults.m_failureGroups.IsEmpty())
        return;
    FailureEditDialog model(m_app.Document(), g_pointDatabase, m_faults, log);
    // The model is prepared before the dialog is built on it, and the fault is added only after
    // the dialog is accepted.
    model.OpenAdd(sequence);
    CFailureEditDlg dlg(model, g_pointDatabase, log, &m_view);
    if (dlg.exec() == QDialog::Accepted)
        model.AddFault();
}

void OnlineCommands::OnFaultGroups(QWidget* parent)
{
    // The dialog works on m_faults through the context, so its result code is not needed.
    CFailureGroupSetDlg dlg(FaultContext{m_faults, m_app.Document(), g_pointDatabase, m_app.log()}, parent);
    dlg.exec();
}

// ---------------------------------------------------------------------------------------------
// The search windows.

bool OnlineCommands::HideIfShown(QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    window->hide();
    emit stateChanged();
    return true;
}

void OnlineCommands::OnFind()
{
    if (HideIfShown(m_find))
        return;
    if (!m_find) {
        m_find = new CFindBlockDlg(m_app.Document(), &m_view);
        // Queued, so the view moves to the block after the dialog's own handler has returned.
        connect(m_find, &CFindBlockDlg::goToBlock, &m_view, &CDovoView::OnFindTarget, Qt::QueuedConnection);
        connect(m_find, &CFindBlockDlg::closed, this, &OnlineCommands::stateChanged);
    }
    // Passes the screen position of the main window's top left corner.
    m_find->Open(m_view.window()->mapToGlobal(QPoint(0, 0)));
    emit stateChanged();
}

void OnlineCommands::OnStatistics()
{
    if (HideIfShown(m_statistics))
        return;
    if (!m_statistics) {
        m_statistics = new CBlockStatDlg(m_app.Document(), &m_view);
        connect(m_statistics, &CBlockStatDlg::statisticsTarget, &m_view, &CDovoView::OnStatistics,
                Qt::QueuedConnection);
        connect(m_statistics, &CBlockStatDlg::closed, this, &OnlineCommands::stateChanged);
    }
    // Runs at every opening, also when the window already exists.
    m_statistics->ShowCounts();
    emit stateChanged();
}

} // namespace dcs::diagram
