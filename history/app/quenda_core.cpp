// Quenda's view set-up, timers and shutdown.
#include "history/app/quenda_core.h"

#include "history/defs/history_definitions.h"
#include "history/recorder/resolved_definitions.h"
#include "platform/paths/paths.h"
#include "protocol/network_state_area.h"

#include <string>

namespace dcs::history {

// Runs the recording service from set-up to end, while the event loop stays with the caller.
// OnInitialUpdate loads the station and the definitions, starts the timers, maps the live values,
// builds the recorder on all of these and starts the request server. The caller then waits until
// NextTimer and calls RunDueTimers, or takes the ids from DueTimers and passes each to OnTimer. A
// failed load, section or server start is reported and the set-up goes on without it. OnDestroy
// ends the parts in a fixed order, after which the timer calls do nothing.
QuendaTimers::QuendaTimers(SteadyTime start)
{
    for (std::size_t i = 0; i < m_due.size(); ++i)
        m_due[i] = start + kPeriods[i];
}

std::vector<int> QuendaTimers::Due(SteadyTime now, Log& log)
{
    std::vector<int> due;
    for (std::size_t i = 0; i < m_due.size(); ++i) {
        // A timer is due from the instant of its grid point on: one set for 500 ms is skipped at
        // 499 ms and taken at 500 ms.
        if (now < m_due[i])
            continue;
        // The id is the index plus one, so the order of kPeriods must match QuendaTimerId.
        due.push_back(static_cast<int>(i) + 1);
        // The next due time is taken from the old one and not from `now`, so a late call does not
        // shift the later periods.
        const SteadyTime next = nextGridPoint(m_due[i], now, kPeriods[i]);
        // Needs the old due time, so it comes before the update below. A timer due at 60500 ms and
        // asked at 63700 ms moves on to 64000 ms: 3500 / 500 - 1 = 6 periods missed. Asked within
        // its own period it gives 0 and logs nothing.
        const auto missed = (next - m_due[i]) / kPeriods[i] - 1;
        if (missed > 0)
            log.message("timer " + std::to_string(i + 1) + ": " + std::to_string(missed) + " period(s) of " +
                        std::to_string(kPeriods[i].count()) + " ms missed (the machine stalled); not made up");
        m_due[i] = next;
    }
    return due;
}

SteadyTime QuendaTimers::Next() const
{
    SteadyTime next = m_due[0];
    for (const SteadyTime t : m_due)
        next = std::min(next, t);
    return next;
}

HistoryFolders quendaFolders(const std::filesystem::path& programFolder) { return HistoryFolders(programFolder); }

QuendaCore::QuendaCore(std::filesystem::path programFolder, Log& messages, Log& lines, HistoryServerOptions server)
    : m_programFolder(std::move(programFolder)), m_messages(messages), m_lines(lines), m_serverOptions(server)
{
}

QuendaCore::~QuendaCore() { OnDestroy(); }

void QuendaCore::ReadStationDatabase()
{
    const std::filesystem::path file = resolvePath(m_programFolder, kStationDatabasePath);
    const LoadResult r = loadPointDatabaseFile(m_database, file);
    if (r.ok())
        return;
    // The load's message names the file.
    m_lines.message("station database: " + r.message + "; recording with empty point lists");
    m_messages.Show(Message{kNoStationDatabaseMessage, kNoStationDatabaseCaption, MessageKind::Warning});
}

void QuendaCore::ReadDefinitions()
{
    // On failure m_definitions keeps its empty start value, and OnInitialUpdate still builds a
    // recorder from it.
    HistoryDefinitionsLoad load = ReadHistoryDefinitions(historyDefinitionsPath(m_programFolder));
    m_definitionsLoaded = load.ok();
    if (m_definitionsLoaded) {
        m_definitions = std::move(load.definitions);
        return;
    }
    m_lines.message("history definitions: " + load.message + "; nothing is recorded");
    m_messages.Show(Message{kNoDefinitionsMessage, kNoDefinitionsCaption, MessageKind::Error});
}

void QuendaCore::MapSections()
{
    try {
        m_networkState = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize,
                                                    kNetworkStateCreateMode);
    } catch (const ShmError& e) {
        m_lines.message(std::string(protocol::kNetworkStateAreaName) + ": " + e.what());
    }
    try {
        m_live = std::make_unique<SharedMemoryLiveValues>();
    } catch (const ShmError& e) {
        m_lines.message(std::string("live-value sections: ") + e.what() + "; the points read as zero");
        // OnInitialUpdate dereferences m_live, so it must never stay null here. The stand-by
        // source gets a size for each of the eight point kinds.
        auto none = std::make_unique<BufferLiveValues>();
        for (std::size_t k = 0; k < 8; ++k)
            none->resize(static_cast<LivePointKind>(k), 0);
        m_live = std::move(none);
    }
}

void QuendaCore::OnInitialUpdate(std::int32_t now, SteadyTime steadyNow)
{
    // 1 to 4: the program folder, the station, the definitions, run-time values cleared (the
    // resolved definitions begin cleared).
    ReadStationDatabase();
    ReadDefinitions();
    // 5 and 6: the timers, the hour and day of the set-up (the recorder's start).
    m_timers.emplace(steadyNow);
    // 7: the sections.
    MapSections();
    // The station, the definitions and m_live must be ready by now, since the recorder is built
    // from them.
    m_recorder = std::make_unique<Recorder>(ResolveDefinitions(m_definitions, m_database), *m_live,
                                            quendaFolders(m_programFolder), m_lines, now);
    // 8: the request server.
    m_server = std::make_unique<HistoryServer>(quendaFolders(m_programFolder), m_lines, m_serverOptions);
    if (!m_server->Start())
        m_messages.Show(Message{kSocketFailMessage, {}, MessageKind::Warning});
}

void QuendaCore::OnTimer(int id, std::int32_t now)
{
    // Without a recorder, before the set-up and after OnDestroy, a timer message does nothing.
    if (!m_recorder)
        return;
    switch (id) {
    case kRecordTimer: m_recorder->Tick(now); break;
    case kStatisticsTimer: m_recorder->CheckStatistics(now); break;
    default: break;
    }
}

std::vector<int> QuendaCore::DueTimers(SteadyTime steadyNow)
{
    return m_timers ? m_timers->Due(steadyNow, m_lines) : std::vector<int>{};
}

int QuendaCore::RunDueTimers(SteadyTime steadyNow, std::int32_t now)
{
    // The list is complete before the first timer runs, and all of them get the same `now`. At 60
    // s it is 1, 2, 3: the tick comes before the statistics check.
    const std::vector<int> due = DueTimers(steadyNow);
    for (const int id : due)
        OnTimer(id, now);
    return static_cast<int>(due.size());
}

SteadyTime QuendaCore::NextTimer() const { return m_timers ? m_timers->Next() : SteadyTime::max(); }

void QuendaCore::OnDestroy()
{
    // Resetting each pointer lets the destructor call this again after an explicit shutdown
    // without stopping the server or writing the queue twice. The recorder goes before m_live,
    // because it was built on that source.
    if (m_server) {
        m_server->Stop();
        m_server.reset();
    }
    if (m_recorder) {
        // A set-aside that runs is waited for, so that the units of its file are written.
        if (!m_recorder->writer().FinishQueued())
            m_lines.message(std::to_string(m_recorder->writer().queuedUnits()) +
                            " history unit(s) could not be written before the end");
        m_recorder.reset();
    }
    m_live.reset();
    m_networkState.close();
    m_timers.reset();
}

} // namespace dcs::history
