// The SOE report from the day's SOE file and the station database.
#include "reports/build/soe_report.h"

#include "platform/file/file.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"

namespace dcs::reports {

// Builds the SOE report by joining the day's events with the DI points of the station database and
// writing four cells for each event. The database is loaded first, then the workbook is opened,
// then the event file is read; a failure at one of these steps ends the build. The workbook is
// shown only after the last cell is written.
CellPlace soeEventPlace(std::size_t e, std::int32_t perRow, std::int32_t startRow, std::int32_t startCol)
{
    // With perRow 0 and start row 3, event 0 goes to row 4 and event 1 to row 5.
    if (perRow < 1)
        return {startRow + 1 + static_cast<std::int32_t>(e), startCol};
    return sideBySidePlace(e, perRow, startRow, startCol, 4);
}

void BuildSoeReport(const CSoeForm& form, const ReportEnvironment& env)
{
    PointDatabase db;
    LoadOptions options;
    options.resetAoWord9 = true;
    const LoadResult loaded = LoadPointDatabase(db, env.programFolder, options);
    if (!loaded.ok()) {
        // The user reads which file and what is wrong with it; the reader's own account goes to
        // standard error.
        const std::string text = pointDatabaseFailureText(loaded);
        // Written to the log stream only when it says something the user's text does not.
        if (!loaded.message.empty() && loaded.message != text)
            StreamLog().message("Tabulo: " + loaded.message);
        showReportMessage(env, kStationDatabaseUnreadable + text);
        return;
    }
    std::unique_ptr<ISpreadsheet> sheet = OpenReportWorkbook(form, env);
    if (!sheet)
        return;
    const std::filesystem::path file = soeFilePath(env.programFolder, static_cast<std::int32_t>(form.m_tDate.seconds));
    Bytes bytes;
    try {
        bytes = readFile(file);
    } catch (const FileError&) {
        // The workbook is already open here; returning releases it without FinishReportWorkbook,
        // so it is not made visible.
        showReportMessage(env, kSoeFileMissing);
        return;
    }
    const SoeEvents read = readSoeEvents(bytes);
    for (std::size_t e = 0; e < read.events.size(); ++e) {
        const SoeEvent& ev = read.events[e];
        // May be null for a number the database lacks; the event is still listed, with empty tag
        // and description.
        const CDataDI* point = findPoint(db.listDataDI, ev.point);
        const CellPlace at = soeEventPlace(e, form.m_nPerRow, form.m_nStartRow, form.m_nStartCol);
        sheet->Item(at.row, at.column, soeTimeText(ev.time, ev.milliseconds));
        sheet->Item(at.row, at.column + 1, point ? point->m_tag : std::string());
        sheet->Item(at.row, at.column + 2, point ? point->m_description : std::string());
        sheet->Item(at.row, at.column + 3, static_cast<std::int32_t>(ev.state));
    }
    // The leftover bytes are only reported; the report is finished all the same.
    if (read.tailBytes != 0)
        showReportMessage(env,
                          file.string() + " 末尾的 " + std::to_string(read.tailBytes) +
                              " 个字节不足一条SOE记录，未列入报表。",
                          MessageKind::Information, "注意");
    FinishReportWorkbook(*sheet, env);
}

} // namespace dcs::reports
