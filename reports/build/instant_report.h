// The instant report: the present value of each point of the definition with its name,
// description and unit, four cells a point, `m_nPerRow` points a row.
//
// On the history station the values are the last normal records at or before the present moment
// in the hour's analog or digital normal file. Elsewhere they are asked of the history service in
// "HR5" requests of one present moment and at most 11 points each (the service reads 100 bytes of
// a request); each "HS5" reply holds one float32 per requested point, whatever its kind, and the
// replies are joined in point order. A point whose kind has no normal records (TM, or -1 for a
// point gone from the station database) gets no value cell; the points behind it keep their own.
#pragma once

#include "history/files/history_lookup.h"
#include "reports/build/report_builder.h"

namespace dcs::reports {

inline constexpr const char* kNormalFileMissing = "不能打开普通记录文件！";

// The value of a point (kind code of the report's point list, number) at moment t: the record of
// the last block of t's hour file stamped not later than t; 0 (NoValue) when there is none.
history::HistoryValue ReadNormalValue(const history::HistoryFolders& folders, std::int32_t t, std::int32_t kind,
                                      std::int32_t number);

// The "HR5" request of a definition for the present moment: all its points (the exchange cuts it
// into pieces).
protocol::HistoryRequest instantRequest(const CCurrentForm& form, std::int32_t present);

void BuildInstantReport(const CCurrentForm& form, const ReportEnvironment& env);

} // namespace dcs::reports
