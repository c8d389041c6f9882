// The rules of choosing a station: which stations the station choice offers, and what the station
// lock file lets an instance do with the chosen station.
#pragma once

#include <string>
#include <vector>

namespace dcs {
struct PointDatabase;
}

namespace dcs::diagram {

// The station numbers of the first station records, as many as the database's station count and
// no more than the list holds, in list order.
std::vector<int> StationNumbers(const PointDatabase& db);
// The station numbers of the first station records (as many as the database's station count,
// at most 100, and no more than the list holds), in list order, without station 50, which is
// never offered.
std::vector<int> StationChoices(const PointDatabase& db);
// The station number of the first station record, if any.
int FirstStationNumber(const PointDatabase& db, int fallback);

// What to do with a chosen station, from whether its diagram file exists and its lock word is 1.
enum class LockStep {
    TakeLock,      // set the word (then open the diagram, or keep the empty one)
    AskReadOnly,   // another instance configures it: ask whether to open it read-only
    RefuseUnsaved, // locked and never saved: cannot be viewed
};
LockStep StationLockStep(bool diagramExists, bool locked);

// "DOVO图组态系统—%d号站".
std::string StationTitle(int station);
// A text with one "%d" replaced by the number, or one "%s" by the text.
std::string FormatText(const char* pattern, int value);
std::string FormatText(const char* pattern, const std::string& value);

} // namespace dcs::diagram
