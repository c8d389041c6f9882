// The answers of the history service's requests, computed from the history files: the report
// values of "HR1" to "HR5", the recall records of "HR6" and the alarm history of "HRM". Each
// returns the reply's bytes, or nothing when no reply is sent (an invalid request, a file that
// cannot be read), with the reason in `error` for the log. Nothing here shows a message or waits.
#pragma once

#include "history/files/history_paths.h"
#include "protocol/history_request.h"

#include <optional>
#include <string>

namespace dcs::history {

// Events an alarm history carries at most (the outside alarm program's buffer).
inline constexpr int kAlarmHistoryMaxEvents = 981;

// Rows of a mode-1 shift request answered at most (a year of hourly rows and more).
inline constexpr int kReportRowsMax = 10000;

// "HS1" to "HS5": one value per point in mode 0 and for "HR5", rows of them in mode 1.
std::optional<Bytes> ReportValuesReply(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                       std::string* error = nullptr);

// "HS6": the records of the group in the recall file of the request's date, as stored; the
// definitions are read afresh from the program folder.
std::optional<Bytes> RecallValuesReply(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                       std::string* error = nullptr);

// The alarm history body: the events of the start's month strictly between start and end, at most
// 981, then the end mark; the count 0 alone when the month has no file.
std::optional<Bytes> AlarmHistoryBody(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                      std::string* error = nullptr);

} // namespace dcs::history
