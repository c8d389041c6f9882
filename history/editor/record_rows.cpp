// The record list's columns, row texts, messages and sort rule.
#include "history/editor/record_rows.h"

#include "history/editor/record_dialog_rules.h"

#include "platform/text/text.h"

#include <cstdio>

namespace dcs::history {

namespace {

// Turns the records of each kind into rows of text for the list, along with the column headings,
// messages and text order that go with them. Rows for points start here with five cells taken from
// a fresh database lookup; the row functions then append the cells of their kind. Cells are
// matched to headings by position alone, so RecordListColumns and the row functions must be
// changed together.
RecordRow pointRow(const CParvekDoc& doc, const std::string& name)
{
    const StationPointLookup p = doc.LookupPoint(name);
    const auto positive = [](std::int32_t n) { return n > 0 ? std::to_string(n) : std::string(); };
    RecordRow row;
    row.missing = !p.found();
    row.texts = {name, p.desc, std::to_string(p.station), positive(p.card), positive(p.channel)};
    return row;
}

const char* kindWord(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Normal: return "普通";
    case RecordKind::Hour: return "小时";
    case RecordKind::Day: return "日";
    case RecordKind::RecallItems:
    case RecordKind::RecallGroups: return "追忆";
    case RecordKind::Soe: return "SOE";
    }
    return "";
}

} // namespace

std::vector<ListColumn> RecordListColumns(RecordKind kind)
{
    // Groups are not points, so they have their own two columns, matching the two cells of
    // GroupRow.
    if (kind == RecordKind::RecallGroups)
        return {{"组号", 80}, {"说明", 140}};
    std::vector<ListColumn> columns = {{"点名", 80}, {"说明", 140}, {"站号", 50}, {"卡件号", 50}, {"通道", 50}};
    // These follow the five point columns in the order in which NormalRow, StatisticRow and
    // ItemRow push their cells; SOE rows add none.
    switch (kind) {
    case RecordKind::Normal: columns.push_back({"不灵敏区(%)", 90}); break;
    case RecordKind::Hour:
    case RecordKind::Day: columns.push_back({"计算类型", 80}); break;
    case RecordKind::RecallItems:
        columns.push_back({"采样间隔时间", 100});
        columns.push_back({"触发前点数", 120});
        columns.push_back({"触发后点数", 120});
        break;
    case RecordKind::Soe:
    case RecordKind::RecallGroups: break;
    }
    return columns;
}

RecordRow NormalRow(const CParvekDoc& doc, const CNomalStyle& record)
{
    RecordRow row = pointRow(doc, record.m_strName);
    std::string band;
    // A digital point has no dead band but still gets an empty cell, which keeps the row as long
    // as the heading.
    if (!IsDigitalKind(record.m_nType)) {
        char text[64];
        // The dead band is stored as a fraction and shown in percent with six decimals: 0.005
        // becomes "0.500000".
        std::snprintf(text, sizeof text, "%f", record.m_dDeadBand * 100);
        band = text;
    }
    row.texts.push_back(band);
    return row;
}

RecordRow StatisticRow(const CParvekDoc& doc, const StatisticRecordFields& record)
{
    RecordRow row = pointRow(doc, record.m_strName);
    const auto code = record.statistic();
    // A code without a known statistic gives an empty cell, so the row keeps its length.
    row.texts.emplace_back(code ? statisticText(*code) : std::string_view{});
    return row;
}

RecordRow GroupRow(const CMemStyle& group) { return {{std::to_string(group.m_nGroup), group.m_strDesc}, false}; }

RecordRow ItemRow(const CParvekDoc& doc, const CMemGroup& item)
{
    RecordRow row = pointRow(doc, item.m_strName);
    // Interval, points before and points after the trigger, in the order of the three recall
    // headings.
    row.texts.push_back(std::to_string(item.m_nInterval));
    row.texts.push_back(std::to_string(item.m_nBefore));
    row.texts.push_back(std::to_string(item.m_nAfter));
    return row;
}

RecordRow SOERow(const CParvekDoc& doc, const std::string& name) { return pointRow(doc, name); }

std::string MissingPointMessage(RecordKind kind, const std::string& name)
{
    return std::string("该") + kindWord(kind) + "记录组中的数据点：'" + name + "' 在系统数据库中不存在，请删除！";
}

std::string DeleteQuestion(RecordKind kind, const std::string& text)
{
    // For a group, `text` is its number; for the other kinds it is the point name, set in quotes.
    switch (kind) {
    case RecordKind::RecallGroups: return "将删除第 " + text + " 号追忆记录组！确信删除吗？";
    case RecordKind::Soe: return "将删除当前SOE触发数据点\"" + text + "\"！确信删除吗？";
    default: return "将删除当前数据点\"" + text + "\"！确信删除吗？";
    }
}

bool ColumnSort::Click(int column)
{
    const bool ascending = column != m_nLastColumn || !m_bAscending;
    if (column == m_nLastColumn)
        m_bAscending = !m_bAscending;
    else
        m_nLastColumn = column;
    return ascending;
}

// Compares GBK bytes, which puts the common Chinese characters in pinyin order, as UTF-8 bytes
// would not. Numbers are compared as text too, so "10" comes before "9".
bool SortTextLess(const std::string& a, const std::string& b) { return utf8ToGbk(a) < utf8ToGbk(b); }

} // namespace dcs::history
