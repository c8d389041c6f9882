// Test support of the recorder: a small station (point lists, definitions, live-value buffers)
// recorded into a temporary folder, and hand-built bytes of the history files.
#pragma once

#include "history/recorder/recorder.h"
#include "history/testing/history_builders.h"

#include <cstring>
#include <memory>
#include <sstream>

namespace dcs::history::testing {

class RecorderStation {
public:
    explicit RecorderStation(const std::filesystem::path& home = {});

    PointDatabase db;
    DefinitionsBuilder defs;
    BufferLiveValues live;
    std::ostringstream logged;

    // Adds a point to its list; returns its record index.
    std::size_t point(StationListKind kind, std::int32_t number, const std::string& tag);
    // Sets record i of the kind's section.
    void set(LivePointKind kind, std::size_t i, std::int32_t number, std::int32_t status, float value,
             std::int32_t alarmTime = 0);
    void setDigital(LivePointKind kind, std::size_t i, std::int32_t number, std::int32_t status, std::int32_t state,
                    std::int32_t alarmTime = 0);

    // Resolves the definitions and builds the recorder, set up at `startTime`.
    Recorder& start(std::int32_t startTime, HistoryWriterOptions writerOptions = {});
    Recorder& recorder() { return *m_recorder; }

    const std::filesystem::path& home() const { return m_home; }
    HistoryFolders folders() const { return HistoryFolders(m_home); }
    // The bytes of the family's file of the moment (empty when it does not exist).
    Bytes file(HistoryFileFamily family, std::int32_t time) const;

private:
    std::unique_ptr<TemporaryFolder> m_folder;
    std::filesystem::path m_home;
    std::unique_ptr<StreamLog> m_log;
    std::unique_ptr<Recorder> m_recorder;
};

// The station of the crash and thread tests: `points` AI points "A<i>" and DI points "D<i>",
// each with a normal definition, and tick n's live values (every analog value moves, every digital
// value and every alarm state changes every tick).
void fillMovingStation(RecorderStation& s, int points);
// The crash test's station: its size and the moment of its tick 0 (2026-03-05 10:00:00 UTC; the
// child runs in UTC). Tick n is recorded at that moment + n seconds.
inline constexpr int kCrashStationPoints = 50;
inline constexpr std::int32_t kCrashStationStart = 1772704800;
void setMovingValues(RecorderStation& s, int points, std::int64_t tick, std::int32_t now);

} // namespace dcs::history::testing
