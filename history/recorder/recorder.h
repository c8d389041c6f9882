// The recording engine of the history service, without the service around it: the recording tick
// (every 500 ms: the live values, alarm events, the normal files, the statistics samples and the
// recall groups) and the statistics check (every minute: the hour block, then the day block, when
// the local hour or day of month has changed). The caller owns the timers and gives the time of
// each call; nothing here sleeps or reads a clock.
//
// Every file's unit is encoded into a buffer kept from tick to tick and handed to the history
// files' writer in one durable append, so a reader in another thread or process sees whole units
// only and the recorder never waits for one and never drops a unit. The event table grows as
// needed: every event of a tick is written. Maximum and minimum start each period from its first
// sample; a digital statistic with code 0 samples and writes the last value.
//
// One thread uses a recorder.
#pragma once

#include "history/files/alarm_file.h"
#include "history/files/history_writer.h"
#include "history/files/statistics_file.h"
#include "history/recorder/live_value_source.h"
#include "history/recorder/resolved_definitions.h"

#include <cstdint>
#include <vector>

namespace dcs::history {

// Samples over a whole period: the average divides the sum by these.
inline constexpr double kTicksPerHour = 7200.0;
inline constexpr double kTicksPerDay = 172800.0;

class Recorder {
public:
    // `startTime` is the moment of set-up: the hour and day of month the first statistics period
    // belongs to.
    Recorder(ResolvedDefinitions defs, LiveValueSource& live, HistoryFolders folders, Log& log,
             std::int32_t startTime, HistoryWriterOptions writerOptions = {});

    // The recording tick at `now`.
    void Tick(std::int32_t now);
    // The statistics check at `now`.
    void CheckStatistics(std::int32_t now);

    const ResolvedDefinitions& definitions() const { return m_defs; }
    // Events found in the last tick (written or not, by the points' alarm-recording options).
    std::size_t lastTickEvents() const { return m_events.size(); }
    HistoryFileWriter& writer() { return m_writer; }

private:
    struct PointState {
        double value = 0;    // float32 of the analog kinds widened, int16 of the digital kinds
        double previous = 0; // the value of the previous tick
        std::int32_t status = 0;
    };
    struct Event {
        AlarmEvent event;
        std::int32_t option = 0;
    };

    double valueOf(const PointRef& p) const;
    double previousOf(const PointRef& p) const;
    void takeLiveValues(std::int32_t now);
    void writeAlarmEvents(std::int32_t now);
    void writeNormalFiles(std::int32_t now);
    void sampleStatistics(std::vector<StatisticRuntime>& list);
    void recordRecall(std::int32_t now);
    void writeStatistics(HistoryFileFamily family, std::vector<StatisticRuntime>& list, double ticksPerPeriod,
                         std::int32_t now);

    ResolvedDefinitions m_defs;
    LiveValueSource& m_live;
    Log& m_log;
    HistoryFileWriter m_writer;
    std::array<std::vector<PointState>, 8> m_points; // by LivePointKind
    std::vector<Event> m_events;
    Bytes m_alarmUnit;
    Bytes m_analogUnit;
    Bytes m_digitalUnit;
    Bytes m_recallUnit;
    Bytes m_statisticsUnit;
    std::vector<StatisticsRecord> m_statisticsRecords;
    int m_hour = 0;
    int m_day = 0;
    int m_alarmMonth = -1; // the month whose alarm file is known to exist
};

} // namespace dcs::history
