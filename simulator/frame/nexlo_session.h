// What Nexlo's main frame holds and does beside its windows: the relation document with its
// editing model, the exchange settings and the message ring, the station state monitor, the
// instructor commands, the reply listener and the value exchange, with the frame's sequences over
// them: the document's station monitoring hooks, new, open, reload of the database, the edit state,
// the locate commands, the start and stop of the exchange, and the close. The windows are reached
// through hooks.
//
// Every worker thread is stopped and joined before what it reads goes: the exchange (which writes
// the simulator host's areas) before a reload maps them again, and everything before the close
// returns.
#pragma once

#include "platform/log/log.h"
#include "simulator/commands/instructor_commands.h"
#include "simulator/commands/reply_listener.h"
#include "simulator/editing/nexlo_editing.h"
#include "simulator/exchange/value_exchange.h"
#include "simulator/startup/nexlo_app.h"
#include "simulator/stations/station_monitor.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace dcs::simulator {

// The ports of the session's sockets (tests take any free port with 0).
struct SessionPorts {
    ExchangePorts exchange;
    StationMonitorPorts stations;
    CommandPorts commands;
    std::uint16_t replies = kReplyPort;
};

struct SessionHooks {
    // Dialog 137: the check's choices, or nothing for no check (also on Cancel).
    std::function<std::optional<CheckOptions>()> runCheckTypeDialog;
    // The frame's state timer (timer 2, every second), which calls OnStateTimer.
    std::function<void()> startStateTimer;
    std::function<void()> stopStateTimer;
    // The four views filled again from the document.
    std::function<void()> updateAllViews;
    // The edit-state box shows a state and is enabled or not (disabled while the exchange runs).
    std::function<void(EditState, bool enabled)> showEditState;
    // The relation list's rows are redrawn (the start check disabled relations).
    std::function<void()> redrawRelations;
    // Opens a file with the desktop's program for it (the check log).
    std::function<void(const std::filesystem::path&)> openFile;
};

class NexloSession {
public:
    static constexpr const char* kReloadQuestion =
        "此操作将重新读取所有数据和生成所有表格,需要等待一段时间，是否继续？";
    static constexpr const char* kReceiveThreadStuck = "接受数据线程没有正常终止!\n可能导致程序关闭异常!";

    NexloSession(CNexloApp& app, Log& log, SessionHooks hooks, SessionPorts ports = {});
    // The windows come after the session: they give their hooks when they are made.
    void setHooks(SessionHooks hooks) { m_hooks = std::move(hooks); }
    SessionHooks& hooks() { return m_hooks; }
    ~NexloSession();
    NexloSession(const NexloSession&) = delete;
    NexloSession& operator=(const NexloSession&) = delete;

    // The controller status listener (UDP 3333), started with the frame's window. False when its
    // port cannot be had (the system's text is in the message list); the program goes on.
    bool StartStatusListener();
    // The sockets of the start-up's last steps: the exchange's receive and send sockets, then the
    // reply listener on the communication address. False after the message: the program ends.
    bool OpenSockets();

    // The document's station monitoring hooks: the state timer stopped and the own monitoring
    // ended; the station list taken, the source chosen and the timer started again.
    void StopStationMonitor();
    void StartStationMonitor();
    // One tick of the state timer.
    void OnStateTimer();
    // "NSGetData" from the station-state publisher: the document's station states read again.
    void OnNSGetData();

    // A new table; an opened table (the document's file name is the caller's business). The views
    // are filled again before this returns, so no row outlives its relation.
    bool NewDocument();
    bool OpenDocument(const std::filesystem::path& file);
    // "刷新数据库": after its question the exchange is stopped (when it runs), the simulator areas
    // mapped again, the point database read again, the link marks rebuilt and the views filled
    // again. The station monitoring restarts either way. True when the database was read again.
    bool ReloadDatabase();

    void SetEditState(EditState state);
    // A locate command: the row of its group selected and scrolled to the top (first) or the
    // bottom (last) of its list. False for another command or a group without rows.
    bool Locate(int command);

    // The exchange: its start check, its threads; the edit state forced to read-only while it
    // runs and given back when it stops. False when it did not start.
    bool StartExchange();
    void StopExchange(const std::function<void()>& stillWaiting = {});
    bool exchangeRunning() const { return m_exchange.running(); }

    // The close: the message list takes no more lines, the exchange stops (after 3000 ms of
    // waiting for its receive thread `stillWaiting` is called, and the waiting goes on), the
    // sockets close, the instructor commands and the reply readers end, the station monitoring
    // ends. Afterwards no thread of the session runs. Called once; later calls do nothing.
    void Close(const std::function<void()>& stillWaiting = {});
    bool closed() const { return m_closed; }

    // The station list as the worker threads read it (a copy taken after each reading of the
    // point database).
    std::vector<std::int32_t> stationNumbers() const;

    CNexloApp& app() { return m_app; }
    Log& log() { return m_log; }
    CNexloDoc& doc() { return m_doc; }
    NexloEditing& editing() { return m_editing; }
    ExchangeSettings& settings() { return m_settings; }
    CommMessageRing& ring() { return m_ring; }
    StationMonitor& monitor() { return m_monitor; }
    InstructorCommands& commands() { return m_commands; }
    ReplyListener& replies() { return m_replies; }
    ValueExchange& exchange() { return m_exchange; }

private:
    DocumentServices documentServices();
    void call(const std::function<void()>& f) const
    {
        if (f)
            f();
    }

    CNexloApp& m_app;
    Log& m_log;
    SessionHooks m_hooks;
    SessionPorts m_ports;

    // In the order in which they may be built; the threads of the later ones read the earlier.
    ExchangeSettings m_settings;
    CommMessageRing m_ring{m_settings.dynamicRefresh};
    mutable std::mutex m_stationMutex;
    std::vector<std::int32_t> m_stationNumbers;
    CNexloDoc m_doc;
    MemorySimulatorSource m_source;
    NexloEditing m_editing;
    StationMonitor m_monitor;
    InstructorCommands m_commands;
    ReplyListener m_replies;
    ValueExchange m_exchange;

    std::optional<EditState> m_editStateBeforeExchange;
    bool m_closed = false;
};

} // namespace dcs::simulator
