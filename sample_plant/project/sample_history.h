// The sample project's history definitions "Project\History\Parvek.def", as Parvek would write
// them: normal records, hour and day statistics of a few points of both stations, each with the
// point's description from the point database.
#pragma once

#include "history/defs/history_definitions.h"
#include "pointdb/point_database.h"

#include <filesystem>

namespace dcs::sample {

// For each recorded point a normal record (dead band 0.1 % of the range) and an hour and a day
// statistic (the average of an analog point, the changes of a digital one); the history station
// is this host (127.0.0.1).
history::HistoryDefinitions SampleHistoryDefinitions(const PointDatabase& db);
// Writes them. Throws FileError.
void WriteSampleHistoryDefinitions(const std::filesystem::path& programFolder, const history::HistoryDefinitions& defs);

} // namespace dcs::sample
