// The history definitions tied to the station's points, as the recorder uses them: for every
// definition, recall item and recall trigger its point's number and its index in the kind's point
// list (which is also its record index in the live-value section), found once at load, so that the
// recorder never searches per tick. The run-time members live here, in one table per list, beside
// the stored record styles, which carry none of them.
//
// A name ties to the first point of the definition's kind whose tag equals it exactly; the index
// kept is that of the first point of the list with that point's number. A definition whose point
// is not found has no index and records nothing.
#pragma once

#include "history/defs/history_definitions.h"
#include "history/files/recall_file.h"
#include "pointdb/point_database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace dcs::history {

inline constexpr std::int32_t kNoPoint = -1;

// A point that a definition names, once resolved.
struct PointRef {
    HistoryPointKind kind = HistoryPointKind::AI;
    std::int32_t pointNumber = 0;
    std::int32_t index = kNoPoint; // in the kind's point list; kNoPoint when not found

    bool found() const { return index != kNoPoint; }
};

// One normal definition with its run-time members.
struct NormalRuntime {
    PointRef point;
    double deadBand = 0;     // fraction of the range
    double rangeTop = 0;     // copied from the point (analog kinds)
    double rangeBottom = 0;
    double current = 0;      // the value of this tick
    double lastRecorded = 0; // the value last written to the analog file
};

// One hour or day definition with its run-time members.
struct StatisticRuntime {
    PointRef point;
    std::int32_t code = 0;  // statistic code as stored
    double accumulator = 0; // analog statistic of the running period
    bool sampled = false;   // the period has had its first sample
    std::int32_t changes = 0;
    std::int32_t changesTo0 = 0;
    std::int32_t changesTo1 = 0;
    std::int32_t lastValue = 0; // digital value of the previous tick
};

// One recall item: a ring of m_nBefore + m_nAfter samples, the oldest at `head` once full (the
// same order as a buffer shifted by one entry per sample).
struct RecallItemRuntime {
    PointRef point;
    std::int32_t intervalTicks = 0; // ticks between samples; 0: never samples
    std::int32_t tickCounter = 0;
    std::vector<float> analogSamples;         // analog kinds
    std::vector<std::int32_t> digitalSamples; // digital kinds
    std::size_t head = 0;                     // the oldest entry

    std::size_t size() const { return analogSamples.size() + digitalSamples.size(); }
};

struct RecallTriggerRuntime {
    PointRef point;
    bool digital = false; // a DI, DO or DM point that was found: only these are read and can fire
    std::int32_t value = 0; // the value that fires
    std::int32_t current = 0;
    std::int32_t previous = 0;
};

struct RecallGroupRuntime {
    std::int32_t group = 0;
    std::vector<RecallTriggerRuntime> triggers; // the group's m_nTrigCount triggers
    std::vector<RecallItemRuntime> items;
    std::int32_t waitTicks = 0; // 2 x the largest m_nAfter x m_nInterval
    bool fired = false;
    std::int32_t ticksSinceFiring = 0;
    std::int32_t triggerTime = 0;
};

// The points of one live kind as the recorder reads them: their numbers and alarm-recording
// options, in list order.
struct LivePointList {
    std::vector<std::int32_t> numbers;
    std::vector<std::int32_t> alarmOptions; // empty for the kinds without alarm events
};

struct ResolvedDefinitions {
    std::vector<NormalRuntime> normal;
    std::vector<StatisticRuntime> hour;
    std::vector<StatisticRuntime> day;
    std::vector<RecallGroupRuntime> recall;
    RecallLayouts recallLayouts; // for the writer's walk of existing recall files
    // Indexed by LivePointKind AI .. DM (TM is not read).
    std::array<LivePointList, 8> points;
};

// The recorder samples every m_nInterval seconds, on a tick of half a second.
inline constexpr std::int32_t kTicksPerSecond = 2;

// The range of a point record (top, bottom) and its alarm-recording option.
std::pair<double, double> pointRange(const AnalogInputFields& p);
std::pair<double, double> pointRange(const CDataAO& p);
std::pair<double, double> pointRange(const CDataAM& p);

ResolvedDefinitions ResolveDefinitions(const HistoryDefinitions& defs, const PointDatabase& db);

} // namespace dcs::history
