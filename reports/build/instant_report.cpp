// The instant report from the normal files or the history service's "HS5" replies.
#include "reports/build/instant_report.h"

#include "reports/build/report_workbook.h"

namespace dcs::reports {

// Fills a sheet with one present value per point. The workbook is opened first, then the road is
// chosen, and either the normal files or the station's replies yield one list of optional values.
// A value carries no point number, so both roads must keep it at the index its point has in the
// form. An absent list ends the build before the workbook is finished, while an absent entry only
// leaves that point without a value.
history::HistoryValue ReadNormalValue(const history::HistoryFolders& folders, std::int32_t t, std::int32_t kind,
                                      std::int32_t number)
{
    const auto historyKind = reportValueKind(kind);
    if (!historyKind)
        return {};
    return history::LookupHistoryValue(folders, t, history::HistoryValueSource::NormalFiles, *historyKind, number);
}

protocol::HistoryRequest instantRequest(const CCurrentForm& form, std::int32_t present)
{
    protocol::HistoryRequest r;
    r.command = protocol::HistoryCommand::HR5;
    r.time = present;
    for (std::size_t p = 0; p < static_cast<std::size_t>(form.m_nPointCount); ++p)
        r.points.push_back({form.m_pPointKind[p], form.m_pPointNo[p]});
    return r;
}

namespace {

using Values = std::vector<std::optional<float>>;

// The local road; a missing or unreadable hour file leaves its points without a value and is told
// once.
Values readLocalValues(const CCurrentForm& form, std::int32_t present, const ReportEnvironment& env)
{
    const history::HistoryFolders folders(env.programFolder);
    // Each slot starts out empty, so a point skipped below still holds its place and the values
    // behind it do not shift.
    Values values(static_cast<std::size_t>(form.m_nPointCount));
    bool missing = false;
    for (std::size_t p = 0; p < values.size(); ++p) {
        if (!reportValueKind(form.m_pPointKind[p]))
            continue;
        const history::HistoryValue v = ReadNormalValue(folders, present, form.m_pPointKind[p], form.m_pPointNo[p]);
        // Only these two statuses leave the slot empty. A file that opens but holds no fitting
        // record falls through and stores its 0 as a value.
        if (v.status == history::HistoryReadStatus::FileMissing ||
            v.status == history::HistoryReadStatus::FileUnreadable) {
            missing = true;
            continue;
        }
        values[p] = v.value;
    }
    if (missing)
        showReportMessage(env, kNormalFileMissing);
    return values;
}

// The remote road: one value per requested point, in point order. Nothing when the build ends.
std::optional<Values> askValues(const CCurrentForm& form, std::int32_t present, const std::string& station,
                                const ReportEnvironment& env)
{
    const protocol::HistoryRequest request = instantRequest(form, present);
    std::optional<StationExchange> exchange = StationExchange::open(request.command, station, env);
    if (!exchange)
        return std::nullopt;
    Values values;
    for (const protocol::HistoryRequest& piece : splitHistoryRequest(request)) {
        const std::size_t n = piece.points.size();
        // The expected length is 3 letters plus 4 bytes per float, so a piece of 11 points expects
        // 47 bytes.
        const std::optional<Bytes> reply = exchange->ask(piece, 3 + 4 * n);
        if (!reply)
            return std::nullopt;
        const auto got = readValuesReply(*reply, request.command, n);
        if (!got)
            return std::nullopt; // other letters: the build ends without a message
        // Appending is enough to restore point order because the pieces are asked one after
        // another, in the order of the request.
        values.insert(values.end(), got->begin(), got->end());
    }
    return values;
}

} // namespace

void BuildInstantReport(const CCurrentForm& form, const ReportEnvironment& env)
{
    std::unique_ptr<ISpreadsheet> sheet = OpenReportWorkbook(form, env);
    if (!sheet)
        return;
    const std::optional<HistoryRoad> road = decideHistoryRoad(env);
    if (!road)
        return;
    // The moment is taken once for the whole report, so points read or asked later do not belong
    // to a later instant.
    const std::int32_t present = presentMoment(env);
    std::optional<Values> values;
    if (road->local)
        values = readLocalValues(form, present, env);
    else
        values = askValues(form, present, road->station, env);
    if (!values)
        return;
    WritePointRows(form, form.m_nStartRow, form.m_nStartCol, form.m_nPerRow, *values, *sheet);
    FinishReportWorkbook(*sheet, env);
}

} // namespace dcs::reports
