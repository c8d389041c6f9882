// Quenda's service core, without windows: the view set-up (station database, history definitions,
// cleared run-time values, the three timers, the live-value sections and "NSShareMapping", the
// request server), the timer dispatch on the steady clock and the shutdown. The front end (tray
// icon or headless loop) owns the event loop and calls in.
#pragma once

#include "history/recorder/live_value_source.h"
#include "history/recorder/recorder.h"
#include "history/server/history_server.h"
#include "platform/clock/clock.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "pointdb/point_database.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace dcs::history {

inline constexpr const char* kQuendaName = "Quenda";
inline constexpr const char* kSocketInitMessage = "Windows 通信端口初始化失败。";
inline constexpr const char* kNoStationDatabaseMessage = "不能打开系统数据库!无法收集数据";
inline constexpr const char* kNoStationDatabaseCaption = "警告";
inline constexpr const char* kNoDefinitionsMessage = "不能打开历史数据库！";
inline constexpr const char* kNoDefinitionsCaption = "错误";
inline constexpr const char* kCloseQuestion = "要关闭历史记录吗？";
inline constexpr const char* kCloseCaption = "确认";
inline constexpr const char* kStationDatabasePath = "\\Project\\Database\\RDB_E.rdb";

// "NSShareMapping": created with the size the operator stations map, owner and group only.
inline constexpr unsigned kNetworkStateCreateMode = 0660;

enum QuendaTimerId : int { kRecordTimer = 1, kStatisticsTimer = 2, kIconTimer = 3 };

// The three timers on the steady clock: each due on its own grid from the set-up; a timer whose
// periods passed while the machine stalled runs once, and the missed periods are logged.
class QuendaTimers {
public:
    static constexpr std::array<std::chrono::milliseconds, 3> kPeriods = {
        std::chrono::milliseconds(500), std::chrono::milliseconds(60000), std::chrono::milliseconds(10000)};

    explicit QuendaTimers(SteadyTime start);
    // The timers due at `now`, in the order of their ids; each moves on to its next period.
    std::vector<int> Due(SteadyTime now, Log& log);
    // When the next timer is due.
    SteadyTime Next() const;

private:
    std::array<SteadyTime, 3> m_due;
};

class QuendaCore {
public:
    // `messages` takes what the user is told (a box in the tray, the log without one); `lines`
    // takes the recorder's and the server's lines, which never wait for anyone.
    QuendaCore(std::filesystem::path programFolder, Log& messages, Log& lines, HistoryServerOptions server);
    ~QuendaCore();
    QuendaCore(const QuendaCore&) = delete;
    QuendaCore& operator=(const QuendaCore&) = delete;

    // The view set-up in its order; the timers start at `steadyNow`. Recording goes on with what
    // could be had: an empty station, no definitions, no server.
    void OnInitialUpdate(std::int32_t now, SteadyTime steadyNow);

    // One timer message: 1 the recording tick, 2 the statistics check, 3 nothing more.
    void OnTimer(int id, std::int32_t now);
    // The timer messages due at `steadyNow` (each timer moves on to its next period).
    std::vector<int> DueTimers(SteadyTime steadyNow);
    // Runs them; returns how many ran.
    int RunDueTimers(SteadyTime steadyNow, std::int32_t now);
    SteadyTime NextTimer() const;

    // The view's end: the units still queued written once more (after the set-aside of their
    // file, when one runs), the sections unmapped, the server stopped and joined.
    void OnDestroy();

    const PointDatabase& database() const { return m_database; }
    bool hasDefinitions() const { return m_definitionsLoaded; }
    bool serverRunning() const { return m_server && m_server->running(); }
    std::uint16_t requestPort() const { return m_server ? m_server->requestPort() : 0; }
    Recorder* recorder() { return m_recorder.get(); }
    std::size_t networkStateSize() const { return m_networkState.size(); }

private:
    void ReadStationDatabase();
    void ReadDefinitions();
    void MapSections();

    std::filesystem::path m_programFolder;
    Log& m_messages;
    Log& m_lines;
    HistoryServerOptions m_serverOptions;
    PointDatabase m_database;
    HistoryDefinitions m_definitions;
    bool m_definitionsLoaded = false;
    std::unique_ptr<LiveValueSource> m_live;
    SharedMemory m_networkState;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<HistoryServer> m_server;
    std::optional<QuendaTimers> m_timers;
};

// The program folder's history folders.
HistoryFolders quendaFolders(const std::filesystem::path& programFolder);

} // namespace dcs::history
