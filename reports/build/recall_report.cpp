// The recall report from the recall file or the history service's "HS6" reply.
#include "reports/build/recall_report.h"

#include "history/files/history_paths.h"
#include "reports/build/history_station.h"
#include "reports/build/report_workbook.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace dcs::reports {

using history::RecallRecord;

// Prints the recall records of one group by walking a stream of records and handing each to a
// sink. The definitions come first, since they supply the item names, the record layouts and the
// station's address. File and reply then share one walk, which differs only in its source and its
// upper limit of records. The sink drops records of other groups and passes the rest to the sheet
// writer, whose row cursor moves down with each call, so the description must be written before
// the first trigger.
std::vector<RecallItem> recallItemTable(const history::CMemStyle* group)
{
    std::vector<RecallItem> items;
    if (!group || !group->m_pItemList)
        return items;
    for (const auto& item : *group->m_pItemList)
        if (item)
            items.push_back({item->m_strName, item->m_strDesc, item->m_nType, item->m_nBefore, item->m_nAfter});
    return items;
}

// The position given here becomes a moving cursor: the row advances with each block written, the
// column stays. The lower bound on the column count keeps the divisions in trigger from dividing
// by zero.
RecallSheet::RecallSheet(ISpreadsheet& sheet, std::int32_t startRow, std::int32_t startCol, std::int32_t columns,
                         std::vector<RecallItem> items)
    : m_sheet(sheet), m_row(startRow), m_col(startCol), m_columns(std::max(1, columns)), m_items(std::move(items))
{
}

// Uses up its row even when the text is empty, so the triggers start at the same row with or
// without a known group.
void RecallSheet::description(const std::string& text)
{
    m_sheet.Item(m_row, m_col, text);
    ++m_row;
}

void RecallSheet::trigger(const RecallRecord& record)
{
    char moment[32];
    const std::tm t = history::localCalendar(record.triggerTime);
    std::strftime(moment, sizeof moment, "%Y-%m-%d %H:%M:%S", &t);
    m_sheet.Item(m_row, m_col, std::string(kTriggerMomentLabel) + moment);
    ++m_row;
    // Names come from the definition's item list and samples from the record's layout, paired by
    // index. The shorter list sets the limit, and a record without a layout prints its trigger
    // line alone.
    const std::size_t n = std::min(m_items.size(), record.layout ? record.layout->items.size() : 0);
    for (std::size_t i = 0; i < n; ++i) {
        m_sheet.Item(m_row, m_col, m_items[i].name);
        m_sheet.Item(m_row, m_col + 1, m_items[i].desc);
        const history::RecallItemLayout& item = record.layout->items[i];
        // An item without a usable kind counts as having no samples: its name row is written and
        // the cursor moves one row.
        const std::size_t samples = item.kind ? item.samples : 0;
        const auto columns = static_cast<std::size_t>(m_columns);
        // With 6 columns and 14 samples, sample 13 goes 3 rows below the name row in the second
        // column. A sample that yields no cell leaves its place blank and the later ones stay put.
        for (std::size_t j = 0; j < samples; ++j)
            if (const auto cell = valueCell(*item.kind, record.sample(i, j)))
                m_sheet.Item(m_row + 1 + static_cast<std::int32_t>(j / columns),
                             m_col + static_cast<std::int32_t>(j % columns), *cell);
        // One row for the name plus the sample rows rounded up: 14 samples in 6 columns give 1 +
        // 19 / 6 = 4.
        m_row += 1 + static_cast<std::int32_t>((samples + columns - 1) / columns);
    }
}

namespace {

RecallWalk walk(const history::HistorySource& source, const history::RecallLayouts& layouts, std::int32_t date,
                std::size_t most, const RecallRecordSink& each)
{
    const auto [earliest, latest] = history::recallTriggerWindow(date);
    history::RecallFileWalker walker(source, layouts, earliest, latest);
    RecallWalk w;
    RecallRecord r;
    // The limit is tested before the walker is advanced, so nothing behind the last wanted record
    // is read.
    while (w.records < most && walker.next(r)) {
        each(r);
        ++w.records;
        w.endOffset = r.offset + r.bytes.size();
    }
    // Fewer records than the limit means the walker itself stopped, and its result tells why and
    // where. When the limit was reached, the end stays Complete and the offset stays just behind
    // the last record.
    if (w.records < most) {
        w.end = walker.result().end;
        w.endOffset = walker.result().validEnd;
        w.unmeasurableGroup = walker.unmeasurableGroup();
    }
    return w;
}

} // namespace

RecallWalk walkRecallReply(ByteView reply, const history::RecallLayouts& layouts, std::int32_t date,
                           const RecallRecordSink& each)
{
    constexpr std::size_t kHeader = 7; // "HS6", int32 count
    RecallWalk w;
    const char* letters = protocol::historyReplyText(protocol::HistoryCommand::HR6);
    // The size is tested first so that the comparison does not read past a reply shorter than 3
    // bytes.
    if (reply.size() < 3 || std::memcmp(reply.data(), letters, 3) != 0) {
        w.letters = false;
        return w;
    }
    // Right letters without a whole count are an incomplete reply, not a foreign one, so the
    // letters flag stays true.
    if (reply.size() < kHeader) {
        w.end = history::WalkEnd::Incomplete;
        return w;
    }
    w.count = loadLE<std::int32_t>(reply.data() + 3);
    const history::HistorySource source = history::HistorySource::fromBytes(reply.subspan(kHeader));
    // A negative count becomes 0 and walks nothing; cast directly to the unsigned type, it would
    // turn into a huge limit.
    const RecallWalk records = walk(source, layouts, date, static_cast<std::size_t>(std::max(0, w.count)), each);
    // The results are copied field by field because the inner walk knows nothing of the stated
    // count, which must be kept.
    w.records = records.records;
    w.end = records.end;
    w.endOffset = records.endOffset;
    w.unmeasurableGroup = records.unmeasurableGroup;
    return w;
}

RecallWalk walkRecallFile(const history::HistorySource& source, const history::RecallLayouts& layouts,
                          std::int32_t date, const RecallRecordSink& each)
{
    return walk(source, layouts, date, SIZE_MAX, each);
}

namespace {

// A record the walk could not measure ends the report early: the user is told where.
void tellUnmeasurable(const RecallWalk& w, const ReportEnvironment& env)
{
    if (w.end != history::WalkEnd::Unmeasurable)
        return;
    showReportMessage(env,
                      "追忆记录中第 " + std::to_string(w.unmeasurableGroup) +
                          " 组的记录无法识别（历史库中没有该组，或记录已损坏），报表只列出它之前的记录。",
                      MessageKind::Information, "注意");
}

} // namespace

void BuildRecallReport(const CMemoryForm& form, const ReportEnvironment& env)
{
    std::unique_ptr<ISpreadsheet> sheet = OpenReportWorkbook(form, env);
    if (!sheet)
        return;
    const history::HistoryDefinitionsLoad defs =
        history::ReadHistoryDefinitions(history::historyDefinitionsPath(env.programFolder));
    // Neither road can go on without the definitions, because both need the record layouts and the
    // choice of road needs the station's address.
    if (!defs.ok()) {
        showReportMessage(env, kHistoryDefinitionsMissing);
        return;
    }
    const history::CMemStyle* group = defs.definitions.findGroup(form.m_nMemGroup);
    const history::RecallLayouts layouts(defs.definitions);
    const HistoryRoad road = historyRoadOf(defs.definitions.m_strHisStationIP, env);
    const auto date = static_cast<std::int32_t>(form.m_tDate.seconds);

    RecallSheet out(*sheet, form.m_nStartRow, form.m_nStartCol, form.m_nColumns, recallItemTable(group));
    out.description(group ? group->m_strDesc : std::string());
    // The walk has to step through records of other groups to find where the next one begins, so
    // the choice of group is made here and not in the walk. The sink holds references to locals
    // and is used only within this build.
    const RecallRecordSink print = [&](const RecallRecord& r) {
        if (r.group == form.m_nMemGroup)
            out.trigger(r);
    };

    if (road.local) {
        const history::HistoryFolders folders(env.programFolder);
        const history::HistorySource source =
            history::HistorySource::openFile(folders.file(history::HistoryFileFamily::Recall, date));
        if (source.status() != history::SourceStatus::Opened) {
            showReportMessage(env, kRecallFileMissing);
            return;
        }
        // Rows are written while the walk runs, so the message about an unmeasurable record comes
        // after the earlier records are already on the sheet, and the workbook is still finished.
        tellUnmeasurable(walkRecallFile(source, layouts, date, print), env);
    } else {
        std::optional<StationExchange> exchange = StationExchange::open(protocol::HistoryCommand::HR6, road.station, env);
        if (!exchange)
            return;
        protocol::HistoryRequest request;
        request.command = protocol::HistoryCommand::HR6;
        request.date = date;
        request.group = form.m_nMemGroup;
        const std::optional<Bytes> reply = exchange->ask(request, kMaxRecallReplyBytes);
        if (!reply)
            return;
        const RecallWalk w = walkRecallReply(*reply, layouts, date, print);
        if (!w.letters)
            return; // other letters: the build ends without a message
        tellUnmeasurable(w, env);
    }
    FinishReportWorkbook(*sheet, env);
}

} // namespace dcs::reports
