// The moments of the periodic reports (shift, day, month and year), which the history service
// looks its hour and day statistics up at and the report program reads or asks for: one moment in
// mode 0, one row of moments at equal steps in mode 1.
//
// | kind  | mode 0                                 | mode 1: rows          | row k (from 0)                         |
// |-------|----------------------------------------|-----------------------|----------------------------------------|
// | shift | date, hour shiftNo x length + start    | length / step (floor) | date, hour start + (shiftNo - 1) x     |
// |       |                                        |                       | length + (k + 1) x step                |
// | day   | date, hour 24 (next midnight)          | ceil(24 / step)       | date, hour min((k + 1) x step, 24)     |
// | month | year, month of date, day D             | ceil(D / step)        | day min((k + 1) x step, D)             |
// | year  | year, month of date, day D             | ceil(12 / step)       | month min((k + 1) x step, 12), day D   |
//
// D is the month length of the date's month, without leap years (28 for February, 30 for April,
// June, September and November, 31 otherwise). A moment is a local year, month, day and hour
// (minutes and seconds 0) as the C library's mktime takes them: an hour of 24 or more, or a day
// beyond its month, carries over into the following days or months.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dcs::history {

enum class PeriodicReportKind { Shift = 0, Day = 1, Month = 2, Year = 3 };

struct PeriodicReportRequest {
    PeriodicReportKind kind = PeriodicReportKind::Day;
    std::int32_t mode = 0;       // 0 one value at the end of the period, 1 rows at equal steps
    std::int32_t date = 0;       // a moment of the report's day (shift, day) or month (month, year)
    std::int32_t step = 1;       // mode 1: hours (shift, day), days (month) or months (year)
    std::int32_t shiftStart = 0; // shift: first shift's start hour
    std::int32_t shiftHours = 8; // shift: shift length in hours
    std::int32_t shiftNo = 1;    // shift: shift number
};

struct ReportMoment {
    std::int32_t time = 0; // seconds since 1970, after carry-over
    int hour = 0;          // the hour as computed before carry-over (a shift row may say 24)
};

// The month length of the reports (1 to 12), without leap years.
int reportMonthLength(int month);

// A local moment from fields that may carry over (mktime's rules).
std::int32_t localMoment(int year, int month, int day, int hour);

// The moments of a request, in row order; nothing for an invalid request (a mode other than 0 and
// 1, a step below 1 in mode 1, a negative shift length), with the reason in `error`.
std::optional<std::vector<ReportMoment>> PeriodicReportMoments(const PeriodicReportRequest& request,
                                                               std::string* error = nullptr);

} // namespace dcs::history
