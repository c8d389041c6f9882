// The shift, day, month and year reports: moments from the history calendar, values from the
// history files or the history service, cells into the report's workbook.
#include "reports/build/periodic_report.h"

#include "history/defs/point_kinds.h"
#include "history/files/history_lookup.h"
#include "reports/build/report_workbook.h"

#include <algorithm>
#include <cstdio>

namespace dcs::reports {

using history::PeriodicReportKind;
using protocol::HistoryCommand;

namespace {

// Turns the four periodic definitions into one common form and builds them all along the same
// path. The calendar first gives the moments of the period, one per row; a grid of moments by
// points is then filled from the local files or from the station, and the grid is written as
// cells. What differs between the kinds is kept in a small table of command, file family and
// message, and in the row labels. Both roads must deliver a grid with as many rows as there are
// moments, because the writer indexes the two together.
struct PeriodParameters {
    HistoryCommand command;
    bool dayFile; // ReadDayValue; else ReadHourValue
    const char* missingFile;
};

PeriodParameters parametersOf(PeriodicReportKind kind)
{
    switch (kind) {
    case PeriodicReportKind::Shift: return {HistoryCommand::HR1, false, kHourFileMissing};
    case PeriodicReportKind::Day: return {HistoryCommand::HR2, false, kHourFileMissing};
    case PeriodicReportKind::Month: return {HistoryCommand::HR3, true, kDayFileMissing};
    case PeriodicReportKind::Year: return {HistoryCommand::HR4, true, kDayFileMissing};
    }
    // Reached only by a value outside the four enumerators, which is then handled like a day
    // report.
    return {HistoryCommand::HR2, false, kHourFileMissing};
}

// The form's address is stored twice, as the base form and as the point list, so the form must
// outlive the definition. The shift fields are left at their defaults for the caller to overwrite.
template <class Form>
PeriodicDefinition commonFields(const Form& form, PeriodicReportKind kind)
{
    PeriodicDefinition d;
    d.kind = kind;
    d.form = &form;
    d.points = &form;
    d.mode = form.m_nDataMode;
    d.interval = form.m_nDataInterval;
    d.date = static_cast<std::int32_t>(form.m_tDate.seconds);
    d.perRow = form.m_nPerRow;
    return d;
}

// The local road: the readers of the history files, one message for missing files.
ValueGrid readLocalValues(const PeriodicDefinition& def, const std::vector<history::ReportMoment>& moments,
                          const ReportEnvironment& env)
{
    const PeriodParameters params = parametersOf(def.kind);
    const history::HistoryFolders folders(env.programFolder);
    const ReportPointList& pts = *def.points;
    const auto count = static_cast<std::size_t>(pts.m_nPointCount);
    // Cells start out empty, and a skipped point or a missing file leaves them so.
    ValueGrid grid(moments.size(), std::vector<std::optional<float>>(count));
    bool missing = false;
    for (std::size_t r = 0; r < moments.size(); ++r) {
        for (std::size_t p = 0; p < count; ++p) {
            // This test comes before the cast below, so a code such as -1 is not passed to the
            // readers as a list kind.
            if (!reportValueKind(pts.m_pPointKind[p]))
                continue;
            const auto kind = static_cast<history::StationListKind>(pts.m_pPointKind[p]);
            const history::HistoryValue v =
                params.dayFile ? history::ReadDayValue(folders, moments[r].time, kind, pts.m_pPointNo[p])
                               : history::ReadHourValue(folders, moments[r].time, kind, pts.m_pPointNo[p]);
            // A missing file does not stop the loop. The other moments are still read, and the
            // user gets one message after the loop, however many files were absent.
            if (v.status == history::HistoryReadStatus::FileMissing ||
                v.status == history::HistoryReadStatus::FileUnreadable) {
                missing = true;
                continue;
            }
            grid[r][p] = v.value;
        }
    }
    if (missing)
        showReportMessage(env, params.missingFile);
    return grid;
}

// The remote road: the requests, the replies joined in point order. Nothing when the build ends
// (with its message, where it has one).
std::optional<ValueGrid> askValues(const PeriodicDefinition& def, std::size_t rows, const std::string& station,
                                   const ReportEnvironment& env)
{
    const protocol::HistoryRequest request = periodicRequest(def);
    std::optional<StationExchange> exchange = StationExchange::open(request.command, station, env);
    if (!exchange)
        return std::nullopt;
    ValueGrid grid(rows, std::vector<std::optional<float>>(request.points.size()));
    // Column of the grid at which the current piece begins; it grows by the size of each piece
    // already stored.
    std::size_t first = 0;
    for (const protocol::HistoryRequest& piece : splitHistoryRequest(request)) {
        const std::size_t n = piece.points.size();
        // One float for each row and point follows the 3 letters: 24 rows of 2 points expect 3 + 4
        // * 48 = 195 bytes.
        const std::optional<Bytes> reply = exchange->ask(piece, 3 + 4 * rows * n);
        if (!reply)
            return std::nullopt;
        const auto values = readValuesReply(*reply, request.command, rows * n);
        if (!values)
            return std::nullopt; // other letters: the build ends without a message
        // A reply runs row by row, with the points of its piece side by side. With n = 3, the
        // value for r = 2 and j = 1 is number 7 of the reply; if 11 points came in earlier pieces,
        // it lands in column 12 of the grid.
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t j = 0; j < n; ++j)
                grid[r][first + j] = (*values)[r * n + j];
        first += n;
    }
    return grid;
}

} // namespace

void WritePeriodicCells(const PeriodicDefinition& def, const std::vector<history::ReportMoment>& moments,
                        const ValueGrid& grid, ISpreadsheet& sheet)
{
    const ReportPointList& pts = *def.points;
    const auto count = static_cast<std::size_t>(pts.m_nPointCount);
    const std::int32_t startRow = def.form->m_nStartRow;
    const std::int32_t startCol = def.form->m_nStartCol;
    // This mode has a single set of values, so only the first row of the grid is used, and no row
    // label is written.
    if (def.mode == 0) {
        WritePointRows(pts, startRow, startCol, def.perRow, grid.empty() ? std::vector<std::optional<float>>() : grid[0],
                       sheet);
        return;
    }
    for (std::size_t r = 0; r < moments.size(); ++r) {
        const auto row = startRow + static_cast<std::int32_t>(r);
        sheet.Item(row, startCol, periodicRowLabel(def.kind, moments[r]));
        // Four columns per point follow the label. With start column 1 the label is in column 1,
        // point 0 takes columns 2 to 5 and point 1 takes columns 6 to 9.
        for (std::size_t p = 0; p < count; ++p)
            WritePointCells(pts, p, row, startCol + 4 * static_cast<std::int32_t>(p) + 1, grid[r][p], sheet);
    }
}

PeriodicDefinition periodicDefinition(const CReliefForm& form)
{
    PeriodicDefinition d = commonFields(form, PeriodicReportKind::Shift);
    d.shiftStart = form.m_nShiftStart;
    d.shiftHours = form.m_nShiftHours;
    d.shiftNo = form.m_nShiftNo;
    return d;
}
PeriodicDefinition periodicDefinition(const CDayForm& form) { return commonFields(form, PeriodicReportKind::Day); }
PeriodicDefinition periodicDefinition(const CMonthForm& form) { return commonFields(form, PeriodicReportKind::Month); }
PeriodicDefinition periodicDefinition(const CYearForm& form) { return commonFields(form, PeriodicReportKind::Year); }

// The shift fields are copied for all kinds; outside a shift report they carry the defaults of the
// definition.
protocol::HistoryRequest periodicRequest(const PeriodicDefinition& def)
{
    protocol::HistoryRequest r;
    r.command = parametersOf(def.kind).command;
    r.mode = def.mode;
    r.date = def.date;
    r.shiftStart = def.shiftStart;
    r.shiftHours = def.shiftHours;
    r.shiftNo = def.shiftNo;
    // A step of at least 1 also protects the division by the step in BuildPeriodicReport, which
    // takes its step from this request.
    r.step = std::max(1, def.interval);
    const ReportPointList& pts = *def.points;
    for (std::size_t p = 0; p < static_cast<std::size_t>(pts.m_nPointCount); ++p)
        r.points.push_back({pts.m_pPointKind[p], pts.m_pPointNo[p]});
    return r;
}

// Shift and day labels use the hour stored in the moment, not the one from the calendar
// conversion. Widths are padded with blanks, not zeros: hour 8 gives " 8:00:00" and 5 March 2024
// gives "2024- 3- 5". The calendar counts years from 1900 and months from 0, hence the additions.
std::string periodicRowLabel(PeriodicReportKind kind, const history::ReportMoment& moment)
{
    char text[48];
    const std::tm t = history::localCalendar(moment.time);
    switch (kind) {
    case PeriodicReportKind::Shift:
    case PeriodicReportKind::Day: std::snprintf(text, sizeof text, "%2d:00:00", moment.hour); break;
    case PeriodicReportKind::Month:
        std::snprintf(text, sizeof text, "%4d-%2d-%2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        break;
    case PeriodicReportKind::Year: std::snprintf(text, sizeof text, "%4d-%2d", t.tm_year + 1900, t.tm_mon + 1); break;
    }
    return text;
}

void BuildPeriodicReport(const PeriodicDefinition& def, const ReportEnvironment& env)
{
    // 1. The report's workbook from its template.
    std::unique_ptr<ISpreadsheet> sheet = OpenReportWorkbook(*def.form, env);
    if (!sheet)
        return;

    // 2 to 4. The history station, and whether this computer is it.
    const std::optional<HistoryRoad> road = decideHistoryRoad(env);
    if (!road)
        return;

    // 5 and 6. The values: none for a mode that is neither 0 nor 1 (the template shown empty).
    const protocol::HistoryRequest request = periodicRequest(def);
    history::PeriodicReportRequest period;
    period.kind = def.kind;
    period.mode = request.mode;
    period.date = request.date;
    period.step = request.step;
    period.shiftStart = request.shiftStart;
    period.shiftHours = request.shiftHours;
    period.shiftNo = request.shiftNo;
    // The length is checked before any moments are computed. The division is whole: 745 hours at
    // step 1 are refused, while 1488 hours at step 2 give exactly 744 and pass.
    const bool tooLong = def.kind == PeriodicReportKind::Shift && period.mode == 1 &&
                         period.shiftHours / period.step > kMaxShiftRows;
    const auto moments = tooLong ? std::nullopt : history::PeriodicReportMoments(period);
    // Without moments nothing is read or asked, but the build still goes on to finish the
    // workbook.
    if (moments) {
        std::optional<ValueGrid> grid;
        if (road->local)
            grid = readLocalValues(def, *moments, env);
        else
            grid = askValues(def, moments->size(), road->station, env);
        // Only the remote road can leave the grid absent; the local one returns a grid even when
        // files are missing.
        if (!grid)
            return;
        WritePeriodicCells(def, *moments, *grid, *sheet);
    }

    // 7. The report complete and shown.
    FinishReportWorkbook(*sheet, env);
}

} // namespace dcs::reports
