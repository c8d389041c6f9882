// The SOE report: the events of one day's SOE file in time order, each with its moment to the
// millisecond, the DI point's tag and description from the station database (the first DI record
// of the number; empty when none has it) and the recorded state. Always read from the files of
// this computer.
//
// Event e goes to row m_nStartRow + e / m_nPerRow, columns m_nStartCol + 4c to + 4c + 3 with
// c = e mod m_nPerRow: time text, tag, description, state. With m_nPerRow 0 (or below) every event
// takes a row of its own at m_nStartCol, the first one row below m_nStartRow.
#pragma once

#include "reports/build/report_workbook.h"
#include "reports/build/soe_file.h"

namespace dcs::reports {

inline constexpr const char* kSoeFileMissing = "不能打开SOE记录文件！";
inline constexpr const char* kStationDatabaseUnreadable = "测点数据库不能读取：";

// The place of event e.
CellPlace soeEventPlace(std::size_t e, std::int32_t perRow, std::int32_t startRow, std::int32_t startCol);

void BuildSoeReport(const CSoeForm& form, const ReportEnvironment& env);

} // namespace dcs::reports
