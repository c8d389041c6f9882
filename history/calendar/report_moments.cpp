// The moments of the periodic reports.
#include "history/calendar/report_moments.h"

#include <algorithm>
#include <ctime>

namespace dcs::history {

// A month outside 1 to 12 falls to the default and gives 31.
int reportMonthLength(int month)
{
    switch (month) {
    case 2: return 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

// mktime does the carrying: May 5 with hour 24 becomes May 6, 00:00.
std::int32_t localMoment(int year, int month, int day, int hour)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // Lets the C library find out whether summer time applies on that date.
    t.tm_isdst = -1;
    return static_cast<std::int32_t>(std::mktime(&t));
}

namespace {

// Rounds up for b of at least 1: (24 + 5 - 1) / 5 = 5. The callers pass only a step smaller than
// the period, so the sum stays small.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

// Returns the empty result, so a check can refuse in one statement; the caller may pass no error
// string.
std::optional<std::vector<ReportMoment>> refuse(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<ReportMoment>> PeriodicReportMoments(const PeriodicReportRequest& r, std::string* error)
{
    if (r.mode != 0 && r.mode != 1)
        return refuse(error, "the mode is neither 0 nor 1");
    // Keeps the divisions by step below from dividing by zero. Mode 0 does not use the step, so
    // any value passes there.
    if (r.mode == 1 && r.step < 1)
        return refuse(error, "the step is below 1");
    if (r.kind == PeriodicReportKind::Shift && r.shiftHours < 0)
        return refuse(error, "the shift length is below 0");

    const std::time_t when = r.date;
    std::tm d{};
    localtime_r(&when, &d);
    const int year = d.tm_year + 1900;
    const int month = d.tm_mon + 1;
    const int day = d.tm_mday;
    const int days = reportMonthLength(month);
    std::vector<ReportMoment> out;
    // Keeps h as given while the time carries over: hour 24 stays 24 beside the next day's
    // midnight.
    auto at = [&](int y, int m, int dd, int h) { out.push_back({localMoment(y, m, dd, h), h}); };
    // Long products in int64 and cut to int, as the fields are stored.
    auto hourOf = [](std::int64_t h) { return static_cast<int>(h); };

    switch (r.kind) {
    case PeriodicReportKind::Shift:
        if (r.mode == 0) {
            at(year, month, day, hourOf(std::int64_t{r.shiftNo} * r.shiftHours + r.shiftStart));
        } else {
            // Rounds down: 7 hours at step 2 give 3 rows, and the last hour has none. A shift
            // shorter than its step gives an empty list, not a refusal.
            for (int k = 0; k < r.shiftHours / r.step; ++k)
                at(year, month, day,
                   hourOf(r.shiftStart + std::int64_t{r.shiftNo - 1} * r.shiftHours + std::int64_t{k + 1} * r.step));
        }
        break;
    case PeriodicReportKind::Day:
        if (r.mode == 0) {
            at(year, month, day, 24);
        } else {
            // The last row is cut to hour 24. Taking large steps out first also keeps the sum in
            // ceilDiv from overflowing.
            const int rows = r.step >= 24 ? 1 : ceilDiv(24, r.step);
            for (int k = 0; k < rows; ++k)
                at(year, month, day, std::min((k + 1) * r.step, 24));
        }
        break;
    case PeriodicReportKind::Month:
        if (r.mode == 0) {
            at(year, month, days, 0);
        } else {
            const int rows = r.step >= days ? 1 : ceilDiv(days, r.step);
            for (int k = 0; k < rows; ++k)
                out.push_back({localMoment(year, month, std::min((k + 1) * r.step, days), 0), 0});
        }
        break;
    case PeriodicReportKind::Year:
        if (r.mode == 0) {
            // The end of the date's own month, not of December.
            at(year, month, days, 0);
        } else {
            const int rows = r.step >= 12 ? 1 : ceilDiv(12, r.step);
            // The day count is that of the date's month, so a date in January asks for June 31,
            // which becomes July 1.
            for (int k = 0; k < rows; ++k)
                out.push_back({localMoment(year, std::min((k + 1) * r.step, 12), days, 0), 0});
        }
        break;
    }
    return out;
}

} // namespace dcs::history
