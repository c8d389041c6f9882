// The steps every report builder shares.
#include "reports/build/report_workbook.h"

#include "history/files/history_paths.h"
#include "platform/paths/paths.h"
#include "reports/build/history_station.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace dcs::reports {

// Holds the steps around a report's own cells: opening and finishing the workbook, choosing
// between local files and the history station, asking that station, and placing values in cells. A
// builder opens the workbook first, writes its cells through the returned sheet and finishes it
// last. On the remote road StationExchange keeps one reply port and its settings for the report's
// requests. Failures are mostly shown to the user here and handed back as an empty result, so a
// caller only has to stop.
void showReportMessage(const ReportEnvironment& env, std::string text, MessageKind kind, std::string caption)
{
    if (env.log)
        env.log->Show(Message{std::move(text), std::move(caption), kind});
}

std::unique_ptr<ISpreadsheet> OpenReportWorkbook(const CForm& form, const ReportEnvironment& env)
{
    // A factory that is not set and one that returns null end the same way, with the message
    // below.
    std::unique_ptr<ISpreadsheet> sheet = env.spreadsheet ? env.spreadsheet(form) : nullptr;
    if (!sheet) {
        showReportMessage(env, kSpreadsheetFailedMessage, MessageKind::Error);
        return nullptr;
    }
    // The order matters: the workbook must exist before its sheet is chosen, and the sheet before
    // cells are written. On an error the unique_ptr releases the half-opened spreadsheet.
    try {
        sheet->Workbooks();
        sheet->Add(form.m_strTemplate);
        sheet->Worksheets();
        sheet->Item(std::string(kReportSheet));
        sheet->Cells();
    } catch (const SpreadsheetError& e) {
        showReportMessage(env, std::string(kSpreadsheetFailedMessage) + "\n" + e.what(), MessageKind::Error);
        return nullptr;
    }
    return sheet;
}

void FinishReportWorkbook(ISpreadsheet& sheet, const ReportEnvironment& env)
{
    // Only errors of these two calls are caught here; one thrown by a cell write in a builder goes
    // on to that builder's caller.
    try {
        sheet.Saved(true);
        sheet.Visible(true);
    } catch (const SpreadsheetError& e) {
        showReportMessage(env, std::string(kSpreadsheetFailedMessage) + "\n" + e.what(), MessageKind::Error);
    }
}

HistoryRoad historyRoadOf(std::string station, const ReportEnvironment& env)
{
    HistoryRoad road;
    // Decided before the next line moves `station` away.
    road.local = TakesLocalPath(env.localAddress ? env.localAddress() : std::nullopt, station);
    road.station = std::move(station);
    return road;
}

std::optional<HistoryRoad> decideHistoryRoad(const ReportEnvironment& env)
{
    std::optional<std::string> station = readHistoryStationAddress(env.programFolder);
    if (!station) {
        showReportMessage(env, kHistoryDefinitionsMissing);
        return std::nullopt;
    }
    return historyRoadOf(std::move(*station), env);
}

std::string HistoryServiceUnreachableMessage(const std::string& station)
{
    return "不能连接历史站" + station + "的历史数据服务，报表未生成。";
}

std::string HistoryStationAddressMessage(const std::string& station)
{
    return "历史站地址“" + station + "”不正确，报表未生成。";
}

std::optional<StationExchange> StationExchange::open(protocol::HistoryCommand command, const std::string& station,
                                                     const ReportEnvironment& env)
{
    // The port is taken before the address is parsed, so a busy port is reported first. If the
    // address then proves wrong, returning destroys the port again.
    std::optional<ReplyPort> port = ReplyPort::open(protocol::historyReplyPort(command, env.ports));
    if (!port) {
        showReportMessage(env, kSocketFailMessage);
        return std::nullopt;
    }
    const auto address = parseAddress(station);
    if (!address) {
        showReportMessage(env, HistoryStationAddressMessage(station), MessageKind::Warning, "注意");
        return std::nullopt;
    }
    ExchangeSettings settings;
    settings.station = Endpoint{*address, env.ports.request};
    settings.peers = replyPeers(station, env.localAddresses ? env.localAddresses() : std::nullopt);
    settings.timeout = env.replyTimeout;
    // The exchange keeps a pointer to `env`, not a copy, so the environment must outlive it.
    return StationExchange(std::move(*port), std::move(settings), env);
}

std::optional<Bytes> StationExchange::ask(const protocol::HistoryRequest& request, std::size_t expectedBytes)
{
    Bytes frame;
    protocol::encodeHistoryRequest(frame, request);
    Bytes reply;
    // The reply is handed on only for Replied; bytes that came before a time-out are dropped with
    // the local buffer.
    switch (m_port.exchange(m_settings, frame, expectedBytes, reply)) {
    case ExchangeEnd::Replied: return reply;
    case ExchangeEnd::TimedOut:
        showReportMessage(*m_env, kReplyTimeoutMessage, MessageKind::Warning, "注意");
        return std::nullopt;
    case ExchangeEnd::ConnectFailed:
        showReportMessage(*m_env, HistoryServiceUnreachableMessage(m_settings.station.addressText()),
                          MessageKind::Warning, "注意");
        return std::nullopt;
    }
    return std::nullopt;
}

std::filesystem::path datedReportFile(const std::filesystem::path& programFolder, const char* folder,
                                      const char* pattern, std::int32_t date)
{
    char name[64];
    const std::tm t = history::localCalendar(date);
    // strftime returns 0 when the name does not fit, and the buffer's contents are then
    // unspecified. Emptying it makes the path end at the folder.
    if (std::strftime(name, sizeof name, pattern, &t) == 0)
        name[0] = '\0';
    return resolvePath(programFolder, folder) / name;
}

std::optional<history::HistoryPointKind> reportValueKind(std::int32_t code)
{
    // Two steps that can each give nothing: the code may be unknown, or its kind may have no
    // counterpart in the history.
    const auto kind = history::stationListKindFromCode(code);
    return kind ? history::toHistoryKind(*kind) : std::nullopt;
}

std::optional<CellValue> valueCell(history::HistoryPointKind kind, float value)
{
    // Analog values pass unchanged, even infinities and NaN; the check for finite values below
    // concerns digital kinds only.
    if (!history::isDigital(kind))
        return CellValue(value);
    if (!std::isfinite(value))
        return std::nullopt;
    // Clamped as a double, which holds both int32 limits exactly, because converting a float
    // outside that range is undefined. So -2.7 becomes -2 and 3e9 becomes 2147483647.
    return CellValue(static_cast<std::int32_t>(
        std::clamp(std::trunc(static_cast<double>(value)), -2147483648.0, 2147483647.0)));
}

void WritePointCells(const ReportPointList& points, std::size_t p, std::int32_t row, std::int32_t column,
                     const std::optional<float>& value, ISpreadsheet& sheet)
{
    sheet.Item(row, column, points.m_pPointName[p]);
    sheet.Item(row, column + 1, points.m_pPointDesc[p]);
    const auto kind = reportValueKind(points.m_pPointKind[p]);
    // Without a kind, a value or a cell for it, column + 2 is not touched, while the name,
    // description and unit are still written.
    if (kind && value)
        if (const auto cell = valueCell(*kind, *value))
            sheet.Item(row, column + 2, *cell);
    sheet.Item(row, column + 3, points.m_pPointUnit[p]);
}

CellPlace sideBySidePlace(std::size_t e, std::int32_t perRow, std::int32_t startRow, std::int32_t startCol,
                          std::int32_t width)
{
    // At least 1, which also keeps the division and remainder below from dividing by zero.
    const auto n = static_cast<std::size_t>(std::max(1, perRow));
    // Entry 5 with 2 per row, start row 3, start column 1 and width 4 goes to row 3 + 5 / 2 = 5,
    // column 1 + 4 * 1 = 5.
    return {startRow + static_cast<std::int32_t>(e / n), startCol + width * static_cast<std::int32_t>(e % n)};
}

void WritePointRows(const ReportPointList& points, std::int32_t startRow, std::int32_t startCol,
                    std::int32_t perRow, const std::vector<std::optional<float>>& values, ISpreadsheet& sheet)
{
    for (std::size_t p = 0; p < static_cast<std::size_t>(points.m_nPointCount); ++p) {
        const CellPlace at = sideBySidePlace(p, perRow, startRow, startCol, 4);
        // `values` may be shorter than the point list; the points beyond its end are written
        // without a value.
        WritePointCells(points, p, at.row, at.column, p < values.size() ? values[p] : std::nullopt, sheet);
    }
}

} // namespace dcs::reports
