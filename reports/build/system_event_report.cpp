// The system-event report from the month's event file.
#include "reports/build/system_event_report.h"

#include "platform/file/file.h"
#include "platform/text/text.h"
#include "reports/build/report_workbook.h"

#include <string_view>

namespace dcs::reports {

// Builds the system-event report from the month's GBK file: the bytes are cut into lines, each
// line into time and event text, and each pair fills two neighbouring cells. Cutting is done on
// the GBK bytes and only the parts are converted to UTF-8. That works because the second byte of a
// GBK character is never a blank or a line feed.
std::vector<SystemEventLine> readSystemEventLines(ByteView gbk)
{
    std::vector<SystemEventLine> lines;
    const std::string_view all(reinterpret_cast<const char*>(gbk.data()), gbk.size());
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t feed = all.find('\n', at);
        // The line feed belongs to the line. Without one the line runs to the end of the data;
        // npos + 1 would wrap to 0.
        const std::size_t end = feed == std::string_view::npos ? all.size() : feed + 1;
        std::string line(all.substr(at, end - at));
        at = end;
        // Read as text: a carriage return before the line feed is dropped.
        if (line.size() >= 2 && line.ends_with("\r\n"))
            line.erase(line.size() - 2, 1);
        const std::size_t blank = line.find(' ');
        SystemEventLine out;
        // Only a line without a blank loses its line feed. "08:15 Start\n" becomes "08:15" and "
        // Start\n", while "08:15\n" becomes "08:15" and an empty event.
        if (blank == std::string::npos) {
            if (line.ends_with('\n'))
                line.pop_back();
            out.time = gbkToUtf8(line);
        } else {
            out.time = gbkToUtf8(std::string_view(line).substr(0, blank));
            out.event = gbkToUtf8(std::string_view(line).substr(blank));
        }
        lines.push_back(std::move(out));
    }
    return lines;
}

std::filesystem::path systemEventFilePath(const std::filesystem::path& programFolder, std::int32_t date)
{
    return datedReportFile(programFolder, "\\HisData\\SysEvent", "%Y%m.evt", date);
}

void BuildSystemEventReport(const CSystemForm& form, const ReportEnvironment& env)
{
    // The workbook comes first, so a spreadsheet failure is reported even in a month without a
    // file.
    std::unique_ptr<ISpreadsheet> sheet = OpenReportWorkbook(form, env);
    if (!sheet)
        return;
    Bytes bytes;
    try {
        bytes = readFile(systemEventFilePath(env.programFolder, static_cast<std::int32_t>(form.m_tDate.seconds)));
    } catch (const FileError&) {
        return; // no file for the month: the build ends without a message
    }
    const std::vector<SystemEventLine> lines = readSystemEventLines(bytes);
    for (std::size_t e = 0; e < lines.size(); ++e) {
        // Two columns per entry, time and event.
        const CellPlace at = sideBySidePlace(e, form.m_nPerRow, form.m_nStartRow, form.m_nStartCol, 2);
        sheet->Item(at.row, at.column, lines[e].time);
        sheet->Item(at.row, at.column + 1, lines[e].event);
    }
    FinishReportWorkbook(*sheet, env);
}

} // namespace dcs::reports
