// What the point chooser and the recall dialog read when they open: the history definitions
// "\Project\History\Parvek.def" and the station database "\Project\DataBase\Rdb_e.rdb" below the
// program folder. A file that is missing or damaged gives a message naming it and leaves its part
// empty. Then the chooser's lines of a record list, the point behind a chosen line (its number,
// kind and unit from the station database) and the entries of the recall group list.
#pragma once

#include "history/defs/history_definitions.h"
#include "pointdb/point_database.h"
#include "reports/manage/property_rules.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dcs::reports {

struct PointChooserSource {
    history::HistoryDefinitions definitions;
    PointDatabase database;
    std::vector<std::string> messages; // one per file that could not be read
};

// Only the history definitions (the recall dialog).
history::HistoryDefinitions ReadChooserDefinitions(const std::filesystem::path& programFolder,
                                                   std::vector<std::string>& messages);
// Both files of the program folder; `chunkRead` is called after each chunk of the point database
// read (a test changes the file there).
PointChooserSource ReadPointChooserSource(const std::filesystem::path& programFolder, ChunkReadHook chunkRead = {});

// "普通记录", "小时记录" or "日记录".
std::string_view RecordListLabel(RecordList list);
// The lines of the records of the list, in list order.
std::vector<std::string> RecordLines(const history::HistoryDefinitions& defs, RecordList list);

// The five values the chooser hands to AddPoint.
struct ChosenPoint {
    std::string name;
    std::string desc;
    std::string unit;
    std::int32_t number = 0;
    std::int32_t kind = -1; // 0 AI ... 8 TM; -1 when the station database does not hold it
    friend bool operator==(const ChosenPoint&, const ChosenPoint&) = default;
};

// The point of a record line: the first record whose line equals it, looked up by name in the
// station database in the order AI, RT, TC, AO, DI, DO, AM, DM, TM. Nothing when no record has
// that line (the top-level item).
std::optional<ChosenPoint> ChoosePoint(const PointChooserSource& source, RecordList list, std::string_view line);

// The recall group entries "%d: " and the description, in list order.
std::string RecallGroupEntry(std::int32_t group, std::string_view desc);
std::vector<std::string> RecallGroupEntries(const history::HistoryDefinitions& defs);

} // namespace dcs::reports
