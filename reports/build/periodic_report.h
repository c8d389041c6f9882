// One algorithm for the shift, day, month and year reports.
//
// Mode 0 writes, for point p, in row start + p / perRow at column start + 4c (c = p mod perRow):
// name, description, value, unit. Mode 1 writes row k of the period in row start + k: the row's
// label at the start column, then for point p at start + 4p + 1 the name, description, value and
// unit. Analog values are floats, digital values integers cut toward zero; a point of a kind without
// statistics (TM, or -1 for a point gone from the station database) gets no value cell. Values
// below 1 of the per-row count and the interval count as 1. A definition without rows to write (a
// mode other than 0 and 1, a negative shift length, a shift of more rows than a month has hours)
// shows its template empty.
#pragma once

#include "history/calendar/report_moments.h"
#include "reports/build/report_builder.h"

namespace dcs::reports {

// The most rows of a shift report: the hours of a month.
inline constexpr std::int32_t kMaxShiftRows = 744;

// The fields of a periodic definition, whatever its kind.
struct PeriodicDefinition {
    history::PeriodicReportKind kind = history::PeriodicReportKind::Day;
    const CForm* form = nullptr;
    const ReportPointList* points = nullptr;
    std::int32_t mode = 1;
    std::int32_t interval = 1;
    std::int32_t date = 0;
    std::int32_t perRow = 2;
    std::int32_t shiftStart = 0;
    std::int32_t shiftHours = 6;
    std::int32_t shiftNo = 1;
};

PeriodicDefinition periodicDefinition(const CReliefForm& form);
PeriodicDefinition periodicDefinition(const CDayForm& form);
PeriodicDefinition periodicDefinition(const CMonthForm& form);
PeriodicDefinition periodicDefinition(const CYearForm& form);

// The history request of a definition (all its points; the exchange cuts it into pieces).
protocol::HistoryRequest periodicRequest(const PeriodicDefinition& def);

// The label of a row of mode 1: "%2d:00:00" (shift, day), "%4d-%2d-%2d" (month), "%4d-%2d" (year).
std::string periodicRowLabel(history::PeriodicReportKind kind, const history::ReportMoment& moment);

// Values by row of the period and point; nothing where no value is written.
using ValueGrid = std::vector<std::vector<std::optional<float>>>;

// The cells of the report: the layout of the definition's mode with these rows and values.
void WritePeriodicCells(const PeriodicDefinition& def, const std::vector<history::ReportMoment>& moments,
                        const ValueGrid& grid, ISpreadsheet& sheet);

void BuildPeriodicReport(const PeriodicDefinition& def, const ReportEnvironment& env);

} // namespace dcs::reports
