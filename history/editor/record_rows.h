// The record list's rules without widgets: the columns of each record kind, the texts of a row
// (the point columns as the station database gives them now), the message for a point that has
// left the station database, the delete questions, and the column sort with its direction rule.
#pragma once

#include "history/editor/parvek_doc.h"

#include <string>
#include <vector>

namespace dcs::history {

struct ListColumn {
    std::string title;
    int width = 0; // pixels
    friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

// "点名" 80, "说明" 140, "站号" 50, "卡件号" 50, "通道" 50, then the kind's own columns.
std::vector<ListColumn> RecordListColumns(RecordKind kind);

struct RecordRow {
    std::vector<std::string> texts;
    bool missing = false; // the point is not in the station database (the row is listed anyway)
};

// The rows of the kinds: the point columns from LookupPoint (station "%d", card and channel only
// above 0), then the kind's own columns.
RecordRow NormalRow(const CParvekDoc& doc, const CNomalStyle& record);
RecordRow StatisticRow(const CParvekDoc& doc, const StatisticRecordFields& record);
RecordRow GroupRow(const CMemStyle& group);
RecordRow ItemRow(const CParvekDoc& doc, const CMemGroup& item);
RecordRow SOERow(const CParvekDoc& doc, const std::string& name);

// "该普通记录组中的数据点：'AI99' 在系统数据库中不存在，请删除！" and its kin.
std::string MissingPointMessage(RecordKind kind, const std::string& name);
// The question before deleting the row whose first column reads `text`.
std::string DeleteQuestion(RecordKind kind, const std::string& text);

// The column sort: ascending when another column is clicked or the last sort was descending,
// else descending.
class ColumnSort {
public:
    // A click on the column's header; returns true for an ascending sort.
    bool Click(int column);
    int LastColumn() const { return m_nLastColumn; }

private:
    int m_nLastColumn = -1;
    bool m_bAscending = true;
};

// Byte-wise comparison of the texts as GBK ("10" before "9").
bool SortTextLess(const std::string& a, const std::string& b);

} // namespace dcs::history
