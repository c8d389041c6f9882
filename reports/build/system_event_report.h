// The system-event report: the lines of one month's event file "\HisData\SysEvent\%Y%m.evt"
// (GBK text; a line feed, with or without a carriage return before it, ends a line), each split at
// its first blank into the time text and the event text, which keeps the blank and the line feed.
// A line without a blank is all time text. Event e goes to row m_nStartRow + e / m_nPerRow,
// column m_nStartCol + 2c (time) and + 2c + 1 (event) with c = e mod m_nPerRow; a per-row count
// below 1 counts as 1. Always read from the files of this computer, which it opens read-only.
//
// No program of this system writes the monthly file: the operator stations write daily files of
// the same lines.
#pragma once

#include "platform/bytes/bytes.h"
#include "reports/build/report_builder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::reports {

struct SystemEventLine {
    std::string time;  // UTF-8
    std::string event; // UTF-8, from the first blank on, with the line feed
    bool operator==(const SystemEventLine&) const = default;
};

// The lines of an event file's bytes; a last line without a line feed counts as well.
std::vector<SystemEventLine> readSystemEventLines(ByteView gbk);

// The file of the month of `date` (local time) below the program folder.
std::filesystem::path systemEventFilePath(const std::filesystem::path& programFolder, std::int32_t date);

void BuildSystemEventReport(const CSystemForm& form, const ReportEnvironment& env);

} // namespace dcs::reports
