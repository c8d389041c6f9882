// Station choice and lock rules.
#include "diagram/ui/core/station_rules.h"

#include "diagram/ui/core/dovo_texts.h"
#include "pointdb/point_database.h"

#include <algorithm>

namespace dcs::diagram {

namespace {
constexpr std::size_t kMaxChoices = 100;
constexpr int kNeverOffered = 50;

// Replaces the first occurrence only; a pattern without the tag comes back unchanged, and the
// inserted value is not searched again.
std::string replaceFirst(const char* pattern, std::string_view tag, const std::string& value)
{
    std::string text = pattern;
    if (const auto at = text.find(tag); at != std::string::npos)
        text.replace(at, tag.size(), value);
    return text;
}
} // namespace

std::vector<int> StationNumbers(const PointDatabase& db)
{
    // A negative station count is raised to 0 before the cast, since as an unsigned number it
    // would be huge and the whole list would be taken.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(db.stationCount(), 0)), db.listNodeProp.GetCount());
    std::vector<int> stations;
    for (std::size_t i = 0; i < count; ++i)
        if (const CNodeProp* node = db.listNodeProp.GetAt(i))
            stations.push_back(node->m_station);
    return stations;
}

std::vector<int> StationChoices(const PointDatabase& db)
{
    std::vector<int> stations;
    // The limit counts the records looked at, not the stations offered. With 120 records and
    // station 50 among the first 100, 99 stations are offered and record 101 does not move up.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(db.stationCount(), 0)), kMaxChoices);
    for (std::size_t i = 0; i < count && i < db.listNodeProp.GetCount(); ++i) {
        const CNodeProp* node = db.listNodeProp.GetAt(i);
        if (node && node->m_station != kNeverOffered)
            stations.push_back(node->m_station);
    }
    return stations;
}

int FirstStationNumber(const PointDatabase& db, int fallback)
{
    // Looks at the list alone, not at the database's station count; an empty first entry gives the
    // fallback even if later entries are filled.
    if (db.listNodeProp.IsEmpty() || !db.listNodeProp.GetAt(0))
        return fallback;
    return db.listNodeProp.GetAt(0)->m_station;
}

LockStep StationLockStep(bool diagramExists, bool locked)
{
    // A free station is taken whether or not its diagram exists; the diagram only decides between
    // asking and refusing once the station is locked.
    if (!locked)
        return LockStep::TakeLock;
    return diagramExists ? LockStep::AskReadOnly : LockStep::RefuseUnsaved;
}

std::string StationTitle(int station) { return FormatText(kStationTitle, station); }

std::string FormatText(const char* pattern, int value) { return replaceFirst(pattern, "%d", std::to_string(value)); }

std::string FormatText(const char* pattern, const std::string& value) { return replaceFirst(pattern, "%s", value); }

} // namespace dcs::diagram
