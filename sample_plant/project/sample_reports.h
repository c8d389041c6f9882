// The sample project's report files, as the report program would have them after a user made a
// template and added a report: the instant report's template "即时报表.xltx" in
// "Project\Tabulo\Templates" and the report list "Project\Tabulo\Tabulo.rf" with one ready instant
// report of the feed-water valve and the feed pump.
#pragma once

#include "history/defs/history_definitions.h"
#include "pointdb/point_database.h"
#include "reports/model/report_forms.h"

#include <filesystem>

namespace dcs::sample {

inline constexpr const char* kSampleReportName = "给水系统即时报表";
inline constexpr const char* kSampleReportTemplate = "即时报表";

// The instant report: the valve's command, the pump's outlet pressure, its running signal and its
// start and stop outputs, one point a row from row 3 below the template's headings, each point as
// the point chooser gives it from the normal records of `defs` (a point not recorded there is left
// out).
reports::CCurrentForm SampleInstantReport(const history::HistoryDefinitions& defs, const PointDatabase& db);

// Writes the template and the report list. Throws FileError.
void WriteSampleReports(const std::filesystem::path& programFolder, const history::HistoryDefinitions& defs,
                        const PointDatabase& db);

} // namespace dcs::sample
