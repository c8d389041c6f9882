// The main frame's document, threads and sequences.
#include "simulator/frame/nexlo_session.h"
#include "simulator/frame/locate_commands.h"
#include "simulator/points/open_check.h"

namespace dcs::simulator {

// Runs the main frame's sequences over the document, the station monitor, the instructor commands,
// the reply listener and the value exchange, which are wired together here through callbacks.
// Station numbers go from the document into m_stationNumbers in StartStationMonitor, and the
// monitor and the commands fetch copies through stationNumbers(), both under m_stationMutex. The
// exchange holds the simulator areas while it runs, so ReloadDatabase stops it before closing
// them. Once Close has set m_closed, state ticks, station updates and new exchange starts return
// without effect.
NexloSession::NexloSession(CNexloApp& app, Log& log, SessionHooks hooks, SessionPorts ports)
    : m_app(app), m_log(log), m_hooks(std::move(hooks)), m_ports(ports), m_doc(documentServices()),
      m_source(app.simulator()), m_editing(m_doc, m_source, log),
      m_monitor(app.addresses(), m_ring, log, [this] { return stationNumbers(); }, ports.stations),
      m_commands(m_ring, app.addresses(),
                 CommandSources{[this] { return stationNumbers(); }, [this] { return m_doc.m_bReady.load() == 1; },
                                &m_monitor.states(), &m_monitor.words()},
                 ports.commands),
      m_replies(m_ring, app.addresses()), m_exchange(m_settings, m_ring, app.addresses(), log, ports.exchange)
{
}

NexloSession::~NexloSession()
{
    // The windows behind the hooks may be gone already.
    m_hooks = {};
    Close();
}

DocumentServices NexloSession::documentServices()
{
    // This runs inside the constructor's initializer list, before m_editing, m_monitor and the
    // members after them exist. The lambdas therefore only capture this and look members up when
    // called; the document must not call the monitoring services while it is being built.
    DocumentServices s;
    s.log = &m_log;
    s.addresses = &m_app.addresses();
    s.databasePath = [this] { return m_app.databasePath(); };
    s.setDatabasePath = [this](const std::filesystem::path& p) { m_app.setDatabasePath(p); };
    s.chooseDatabaseAgain = [this] { return m_app.ResetDatabaseFile(); };
    s.simulatorTables = [this] { return m_app.simulator().tables(); };
    // Without a dialog hook the answer is nullopt, the same as a cancelled dialog, so no check is
    // run.
    s.runCheckTypeDialog = [this]() -> std::optional<CheckOptions> {
        return m_hooks.runCheckTypeDialog ? m_hooks.runCheckTypeDialog() : std::nullopt;
    };
    s.stopStationMonitor = [this] { StopStationMonitor(); };
    s.startStationMonitor = [this] { StartStationMonitor(); };
    return s;
}

std::vector<std::int32_t> NexloSession::stationNumbers() const
{
    std::lock_guard l(m_stationMutex);
    return m_stationNumbers;
}

bool NexloSession::StartStatusListener() { return m_monitor.StartListener(); }

bool NexloSession::OpenSockets()
{
    if (!m_exchange.OpenSockets())
        return false;
    m_app.EnumerateLocalAddresses();
    // The ring's slot before the start is kept so that a failure can tell whether the listener
    // added a line. If the slot moved, that line is shown; if not, the message falls back to "TCP
    // " and the port number.
    const int before = m_ring.currentSlot();
    if (!m_replies.Start(m_ports.replies)) {
        // The program ends: the system's text is shown, not only put into the list.
        const int after = m_ring.currentSlot();
        m_log.message(after != before ? m_ring.slotText(after) : "TCP " + std::to_string(m_ports.replies));
        return false;
    }
    return true;
}

void NexloSession::StopStationMonitor()
{
    call(m_hooks.stopStateTimer);
    m_monitor.StopOwnMonitoringNow();
}

void NexloSession::StartStationMonitor()
{
    {
        // The lock ends with this block, before OnStateTimer below: the monitor's station callback
        // takes the same mutex, which is not recursive, so holding it longer could deadlock.
        std::lock_guard l(m_stationMutex);
        m_stationNumbers = m_doc.m_stations.g_stationNumbers;
    }
    if (m_closed)
        return;
    m_monitor.OnStateTimer();
    call(m_hooks.startStateTimer);
}

void NexloSession::OnStateTimer()
{
    if (!m_closed)
        m_monitor.OnStateTimer();
}

void NexloSession::OnNSGetData()
{
    if (!m_closed)
        m_monitor.CopySharedStates();
}

bool NexloSession::NewDocument()
{
    const bool made = m_doc.OnNewDocument();
    call(m_hooks.updateAllViews);
    return made;
}

bool NexloSession::OpenDocument(const std::filesystem::path& file)
{
    call(m_hooks.stopStateTimer);
    const bool opened = m_doc.OnOpenDocument(file);
    call(m_hooks.updateAllViews);
    // Only a failed opening restarts the timer here, because it was stopped above before the
    // document was touched.
    if (!opened)
        call(m_hooks.startStateTimer);
    return opened;
}

bool NexloSession::ReloadDatabase()
{
    // Monitoring stops before the question is asked, so a No also has to reach StartStationMonitor
    // at the end. After a Yes that call also takes over the station numbers just read.
    StopStationMonitor();
    bool reloaded = false;
    if (m_log.Ask(Message{kReloadQuestion, {}, MessageKind::Question}, Buttons::YesNo) == Answer::Yes) {
        // The exchange's value timer writes the simulator areas that are mapped again here.
        if (m_exchange.running())
            StopExchange();
        // The instructor commands' ready source is true only at 1, so they see the document as not
        // ready from here until the points are read and the link marks rebuilt.
        m_doc.m_bReady = 0;
        m_app.simulator().close();
        m_app.OpenSimulatorMemory(m_app.commandLine());
        // The marks are rebuilt from the saved link lists: they are taken from the marks first, so
        // that relations made since the table was saved keep their DCS points' marks.
        FillSavedLinkLists(m_doc, m_doc);
        m_doc.ReadPointDatabase();
        m_doc.ClearPointLinks();
        m_doc.ResetRowPositions();
        RebuildLinkMarks(m_doc, m_doc, m_app.simulator().tables());
        m_doc.m_bReady = 1;
        call(m_hooks.updateAllViews);
        reloaded = true;
    }
    StartStationMonitor();
    return reloaded;
}

void NexloSession::SetEditState(EditState state) { m_editing.setEditState(state); }

bool NexloSession::Locate(int command)
{
    const auto locate = locateCommand(command);
    if (!locate)
        return false;
    const auto kind = static_cast<std::size_t>(locate->group);
    const std::int32_t row = locate->last ? m_doc.m_lastRow[kind] : m_doc.m_firstRow[kind];
    const bool simulator = locate->group == CNexloDoc::RowSimAnalog || locate->group == CNexloDoc::RowSimDigital;
    const int rows = simulator ? m_editing.simulatorPoints().size() : m_editing.dcsPoints().size();
    // A negative row means that there is nothing to go to, and the upper bound keeps the row
    // inside the list: with 12 rows, 0 to 11 are accepted and 12 is refused.
    if (row < 0 || row >= rows)
        return false;
    ListCursor& cursor = simulator ? m_editing.simulatorPoints().cursor() : m_editing.dcsPoints().cursor();
    cursor.selectRow(row, locate->last ? Scroll::ToBottom : Scroll::ToTop);
    return true;
}

bool NexloSession::StartExchange()
{
    if (m_closed || m_exchange.running())
        return false;
    SimulatorMemory& memory = m_app.simulator();
    CheckViewHooks views;
    // The row hooks may be called during the start check as well as later. They pass kind and
    // number on in swapped order, since the list methods take the number or index first.
    views.SetDcsRowMark = [this](char kind, std::int32_t number, bool set) {
        m_editing.dcsPoints().SetDcsRowMark(number, kind, set);
    };
    views.SetSimulatorRowMark = [this](char type, std::int32_t index, bool set, bool written) {
        m_editing.simulatorPoints().SetSimulatorRowMark(index, type, set, written);
    };
    views.RedrawRelationRow = [this](std::size_t) { call(m_hooks.redrawRelations); };
    // The value areas are taken once, as they are mapped now, whereas the table callback refreshes
    // the counts on each call. After the memory is closed or mapped again, a running exchange
    // would still hold the old areas.
    ExchangeSources sources{m_doc,
                            m_doc,
                            m_doc.m_stations,
                            [&memory] {
                                memory.refreshCounts();
                                return memory.tables();
                            },
                            SimulatorValues{memory.area(SimulatorMemory::AnalogValues),
                                            memory.area(SimulatorMemory::DigitalValues)},
                            m_app.programFolder(),
                            m_hooks.openFile,
                            views};
    if (!m_exchange.OnStartExchange(sources))
        return false;
    // Saved only after a successful start, so a refused start leaves the edit state as it was and
    // StopExchange has nothing to give back.
    m_editStateBeforeExchange = m_editing.state();
    m_editing.setEditState(EditState::ReadOnly);
    if (m_hooks.showEditState)
        m_hooks.showEditState(EditState::ReadOnly, false);
    return true;
}

void NexloSession::StopExchange(const std::function<void()>& stillWaiting)
{
    // Without this guard a second stop would find no saved state and force the editing to
    // read-only through the fallback below.
    if (!m_exchange.running())
        return;
    m_exchange.OnStopExchange(ValueExchange::kStopPatience, stillWaiting);
    const EditState before = m_editStateBeforeExchange.value_or(EditState::ReadOnly);
    m_editStateBeforeExchange.reset();
    m_editing.setEditState(before);
    if (m_hooks.showEditState)
        m_hooks.showEditState(before, true);
}

void NexloSession::Close(const std::function<void()>& stillWaiting)
{
    if (m_closed)
        return;
    // Set before anything is stopped, so that a timer tick or start request arriving while the
    // exchange is awaited, for example from stillWaiting, does nothing. It also makes a repeated
    // Close, such as the destructor's, return at once.
    m_closed = true;
    m_ring.clearTarget();
    call(m_hooks.stopStateTimer);
    m_exchange.OnStopExchange(ValueExchange::kStopPatience, stillWaiting);
    m_exchange.CloseSockets();
    m_replies.Stop();
    m_commands.WaitIdle();
    m_monitor.Stop();
}

} // namespace dcs::simulator
