// The recall report: every firing of one recall group on one day, from the day's recall file on
// the history station or from the history service's "HS6" reply elsewhere.
//
// Sheet, from row R = m_nStartRow and column C = m_nStartCol: the group's description; then per
// trigger "触发时刻：" and its local time "%Y-%m-%d %H:%M:%S"; then per item of the group its name
// and description in one row and its samples in the rows below, m_nColumns to a row (analog
// samples as floats, digital ones as the integers 0 and 1).
//
// Neither the file nor the reply says how long a record is: the lengths come from the groups of
// Parvek.def. Only complete records are printed; a record of a group the definitions do not hold
// cannot be measured, so the walk stops there with what it found and says so. The reply's record
// count is not trusted beyond the complete records that came.
#pragma once

#include "history/defs/history_definitions.h"
#include "history/files/recall_file.h"
#include "reports/build/report_builder.h"

#include <functional>
#include <vector>

namespace dcs::reports {

inline constexpr const char* kRecallFileMissing = "不能打开文件！";
inline constexpr const char* kTriggerMomentLabel = "触发时刻：";
// The most bytes of an "HS6" reply read (a day of a large group fits many times over).
inline constexpr std::size_t kMaxRecallReplyBytes = std::size_t(64) << 20;

// One item of the group as the report prints it.
struct RecallItem {
    std::string name;
    std::string desc;
    std::int32_t kind = 0; // point kind code of the definitions
    std::int32_t before = 0;
    std::int32_t after = 0;
};

// The items of a group in list order (none for no group).
std::vector<RecallItem> recallItemTable(const history::CMemStyle* group);

// Writes the report's rows from (startRow, startCol) on.
class RecallSheet {
public:
    // A column count below 1 counts as 1.
    RecallSheet(ISpreadsheet& sheet, std::int32_t startRow, std::int32_t startCol, std::int32_t columns,
                std::vector<RecallItem> items);

    void description(const std::string& text);
    // One trigger and its items' samples.
    void trigger(const history::RecallRecord& record);

private:
    ISpreadsheet& m_sheet;
    std::int32_t m_row;
    std::int32_t m_col;
    std::int32_t m_columns;
    std::vector<RecallItem> m_items;
};

// How the walk of a recall file or reply ended.
struct RecallWalk {
    bool letters = true;           // a reply: it began with "HS6"
    std::int32_t count = 0;        // a reply: the record count it states
    std::size_t records = 0;       // complete records walked
    history::WalkEnd end = history::WalkEnd::Complete;
    std::uint64_t endOffset = 0;   // where the walk stopped, from the first record
    std::int32_t unmeasurableGroup = 0;
};

using RecallRecordSink = std::function<void(const history::RecallRecord&)>;

// Walks the records of an "HS6" reply: the letters, the int32 count, then at most that many
// complete records, each handed to `each`. The letters wrong: nothing is walked.
RecallWalk walkRecallReply(ByteView reply, const history::RecallLayouts& layouts, std::int32_t date,
                           const RecallRecordSink& each);

// Walks the records of a recall file.
RecallWalk walkRecallFile(const history::HistorySource& source, const history::RecallLayouts& layouts,
                          std::int32_t date, const RecallRecordSink& each);

void BuildRecallReport(const CMemoryForm& form, const ReportEnvironment& env);

} // namespace dcs::reports
