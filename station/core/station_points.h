// The point lists of an operator station with the run-time members that its display refresh
// writes: the nine point kinds of the point database (live-value order AI TC RT AO DI DO AM DM TM),
// each entry in the order of its kind's list in the database, so that entry i belongs to record i
// of the list and to record i of the kind's live-value area.
#pragma once

#include "pointdb/point_database.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dcs::station {

// The live-value kinds of points (and of the areas "SharedMapping1".."SharedMapping9").
enum class PointKind : int { AI = 0, TC = 1, RT = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8 };
inline constexpr std::size_t kPointKinds = 9;

// The run-time members of one point (not stored in the database). Which members a kind uses:
// AI TC RT AM: value, the three status words, alarm time, acknowledged flag, forced-alarm marker,
// change flag; AO: value, status, change flag; DI DM: state and the same as AI; DO: state, status,
// change flag; TM: state (its time value).
struct PointLive {
    double value = 0;
    std::int32_t state = 0;
    std::int32_t status = 0;
    std::int32_t newStatus = 0;
    std::int32_t previousStatus = 0;
    std::int32_t alarmTime = 0;
    std::int32_t alarmAcknowledged = 0; // AlarmAcknowledgedFlag
    std::int32_t forcedAlarmMarker = 0; // ForcedAlarmMarker
    std::int32_t changeFlag = 0;
    // Turvel's display refresh found the point's own record (its number) in the kind's area: the
    // value is live, not a record of an area that is not mapped or not yet written.
    bool fromArea = false;
};

struct StationPoint {
    std::int32_t pointNumber = 0;
    std::int32_t station = 0;
    PointLive live;
};

class StationPoints {
public:
    // The entries of the database's nine point lists, all members 0.
    void Load(const PointDatabase& db);
    void Clear();

    std::span<StationPoint> Of(PointKind kind) { return m_kinds[index(kind)]; }
    std::span<const StationPoint> Of(PointKind kind) const { return m_kinds[index(kind)]; }
    // The first entry of the kind with that point number (the station is not compared), or null.
    StationPoint* Find(PointKind kind, std::int32_t pointNumber);
    const StationPoint* Find(PointKind kind, std::int32_t pointNumber) const;

    // A kind number of the look-ups (0..8), or nothing.
    static std::optional<PointKind> KindOf(int kind);

private:
    static std::size_t index(PointKind k) { return static_cast<std::size_t>(k); }
    std::array<std::vector<StationPoint>, kPointKinds> m_kinds;
};

} // namespace dcs::station
