// What every report builder does around its own cells: the report's workbook opened from its
// template and finished (saved and shown), messages to the user, the history station and whether
// this computer is it, the remote road's reply port, and the four cells of a report point.
#pragma once

#include "history/defs/point_kinds.h"
#include "reports/build/report_builder.h"
#include "reports/build/report_exchange.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace dcs::reports {

// Shows a message of the build (nothing without a log).
void showReportMessage(const ReportEnvironment& env, std::string text, MessageKind kind = MessageKind::Warning,
                       std::string caption = {});

// Steps 1 to 3: a new workbook from the definition's template, its sheet "sheet1" and cells.
// Nothing (with the message) when the spreadsheet cannot be had.
std::unique_ptr<ISpreadsheet> OpenReportWorkbook(const CForm& form, const ReportEnvironment& env);

// The last step: Saved(true), Visible(true). A report whose workbook is not finished is not shown.
void FinishReportWorkbook(ISpreadsheet& sheet, const ReportEnvironment& env);

// Where a report's values come from.
struct HistoryRoad {
    std::string station; // m_strHisStationIP
    bool local = false;  // this computer is the history station: the files are read here
};

// The history station from Parvek.def and the decision; nothing (with the message
// "不能打开历史库文件！") when the definitions cannot be read.
std::optional<HistoryRoad> decideHistoryRoad(const ReportEnvironment& env);
// The decision for a station address read elsewhere.
HistoryRoad historyRoadOf(std::string station, const ReportEnvironment& env);

// Why a report is not built on the remote road: nothing listens on the history station's request
// port (the history service is not running) or the station cannot be reached; the station's
// address (as Parvek.def gives it) is no address.
std::string HistoryServiceUnreachableMessage(const std::string& station);
std::string HistoryStationAddressMessage(const std::string& station);

// The remote road of one report: its reply port, listening before the first request is sent, and
// the requests asked one after the other through it.
class StationExchange {
public:
    // The reply port of the command; nothing when it cannot be had ("Socket Fail to Create" shown)
    // or the station's address cannot be read (told: no request can be sent).
    static std::optional<StationExchange> open(protocol::HistoryCommand command, const std::string& station,
                                               const ReportEnvironment& env);

    // Sends one request and reads its reply of at most `expectedBytes`. Nothing when the build
    // ends: the time-out shown, or that the history service could not be reached.
    std::optional<Bytes> ask(const protocol::HistoryRequest& request, std::size_t expectedBytes);

private:
    StationExchange(ReplyPort port, ExchangeSettings settings, const ReportEnvironment& env)
        : m_port(std::move(port)), m_settings(std::move(settings)), m_env(&env)
    {
    }
    ReplyPort m_port;
    ExchangeSettings m_settings;
    const ReportEnvironment* m_env;
};

// A file named by the local time of `date` formatted with `pattern` in a folder below the program
// folder (existing folders found without regard to case): "\HisData\Soe", "%y%m%d.soe".
std::filesystem::path datedReportFile(const std::filesystem::path& programFolder, const char* folder,
                                      const char* pattern, std::int32_t date);

// The history kind of a code of a report's point list; nothing for TM and codes outside the lists
// (-1 for a point gone from the station database): such a point has no value.
std::optional<history::HistoryPointKind> reportValueKind(std::int32_t code);

// A value as its cell takes it: analog kinds as the float, digital kinds as the integer with the
// fraction cut off (nothing for a digital value that is not finite).
std::optional<CellValue> valueCell(history::HistoryPointKind kind, float value);

// Where entry e of a report that puts `perRow` entries side by side, `width` columns each, begins:
// row startRow + e / perRow, column startCol + width (e mod perRow). A per-row count below 1
// counts as 1.
struct CellPlace {
    std::int32_t row = 1;
    std::int32_t column = 1;
};
CellPlace sideBySidePlace(std::size_t e, std::int32_t perRow, std::int32_t startRow, std::int32_t startCol,
                          std::int32_t width);

// The cells of a point list with one value per point: point p in row startRow + p / perRow, from
// column startCol + 4 (p mod perRow) on: name, description, value, unit. No value cell where the
// value is missing or the point's kind has none; a per-row count below 1 counts as 1.
void WritePointRows(const ReportPointList& points, std::int32_t startRow, std::int32_t startCol,
                    std::int32_t perRow, const std::vector<std::optional<float>>& values, ISpreadsheet& sheet);

// The four cells of point p of a list from `column` on.
void WritePointCells(const ReportPointList& points, std::size_t p, std::int32_t row, std::int32_t column,
                     const std::optional<float>& value, ISpreadsheet& sheet);

} // namespace dcs::reports
