// The point chooser's files and look-ups.
#include "reports/manage/point_chooser_source.h"

#include "reports/manage/point_lines.h"

#include "platform/log/log.h"

namespace dcs::reports {

namespace {

// Reads the two files behind a point choice and turns the line a user picked back into a point. A
// picked line travels as plain text: RecordLines builds the lines with PointLine, and ChoosePoint
// compares the same text record by record, then takes the matching record's name to the station
// database for number, kind and unit. Both sides must therefore keep building lines the same way.
// Read failures are collected as messages beside whatever did load, and null records are skipped
// throughout.
template <class List>
void appendLines(const List& list, std::vector<std::string>& lines)
{
    for (const auto& record : list)
        if (record)
            lines.push_back(PointLine(record->m_strName, record->m_strDesc));
}

// Two records with the same name and description give the same line; the first in list order wins.
template <class List>
const auto* findByLine(const List& list, std::string_view line)
{
    for (const auto& record : list)
        if (record && PointLine(record->m_strName, record->m_strDesc) == line)
            return record.get();
    // The cast gives the null the same pointer type as record.get(); the deduced return type
    // allows no other.
    return static_cast<decltype(list.GetAt(0))>(nullptr);
}

// The station list kinds in the order they are searched, with the unit of their records.
template <class List, class Unit>
bool lookUp(const List& list, std::int32_t kind, std::string_view name, ChosenPoint& point, Unit unit)
{
    // The point is written only on a match, so a list without the name leaves it untouched for the
    // next look-up.
    for (const auto& record : list) {
        if (record && record->m_tag == name) {
            point.number = record->m_pointNumber;
            point.kind = kind;
            point.unit = unit(*record);
            return true;
        }
    }
    return false;
}

} // namespace

history::HistoryDefinitions ReadChooserDefinitions(const std::filesystem::path& programFolder,
                                                   std::vector<std::string>& messages)
{
    history::HistoryDefinitionsLoad load = history::ReadHistoryDefinitions(history::historyDefinitionsPath(programFolder));
    if (load.ok())
        return std::move(load.definitions);
    // The load's message names the file.
    messages.push_back("不能读取历史库文件：" + load.message);
    return {};
}

PointChooserSource ReadPointChooserSource(const std::filesystem::path& programFolder, ChunkReadHook chunkRead)
{
    // A failure of the first file does not stop the second from being read; the definitions'
    // message comes before the database's.
    PointChooserSource source;
    source.definitions = ReadChooserDefinitions(programFolder, source.messages);
    LoadOptions options;
    options.resetAoWord9 = true;
    options.chunkRead = std::move(chunkRead);
    const LoadResult load = LoadPointDatabase(source.database, programFolder, options);
    // The user reads which file and what is wrong with it (for a file written while it was read,
    // also what to do); the reader's own account goes to standard error.
    if (!load.ok()) {
        const std::string text = pointDatabaseFailureText(load);
        if (!load.message.empty() && load.message != text)
            StreamLog().message("Tabulo: " + load.message);
        source.messages.push_back(text);
    }
    return source;
}

std::string_view RecordListLabel(RecordList list)
{
    switch (list) {
    case RecordList::Normal: return "普通记录";
    case RecordList::Hour: return "小时记录";
    case RecordList::Day: return "日记录";
    case RecordList::None: break;
    }
    return "";
}

std::vector<std::string> RecordLines(const history::HistoryDefinitions& defs, RecordList list)
{
    std::vector<std::string> lines;
    switch (list) {
    case RecordList::Normal: appendLines(defs.m_NormalList, lines); break;
    case RecordList::Hour: appendLines(defs.m_HourList, lines); break;
    case RecordList::Day: appendLines(defs.m_DayList, lines); break;
    case RecordList::None: break;
    }
    return lines;
}

std::optional<ChosenPoint> ChoosePoint(const PointChooserSource& source, RecordList list, std::string_view line)
{
    ChosenPoint point;
    // Generic, so that one lambda serves the record type of whichever list was searched; a null
    // record means no line matched.
    const auto take = [&](const auto* record) {
        if (!record)
            return false;
        point.name = record->m_strName;
        point.desc = record->m_strDesc;
        return true;
    };
    const history::HistoryDefinitions& defs = source.definitions;
    const bool found = list == RecordList::Normal ? take(findByLine(defs.m_NormalList, line))
                       : list == RecordList::Hour ? take(findByLine(defs.m_HourList, line))
                       : list == RecordList::Day  ? take(findByLine(defs.m_DayList, line))
                                                  : false;
    if (!found)
        return std::nullopt;

    const PointDatabase& db = source.database;
    const auto unit = [](const auto& r) { return r.m_unit; };
    // Digital inputs and outputs keep a text where the analog records keep their unit.
    const auto digitalText = [](const auto& r) { return r.m_text1; };
    const auto none = [](const auto&) { return std::string(); };
    // A view into point.name: the look-ups change only number, kind and unit, so it stays valid
    // through all of them.
    const std::string_view name = point.name;
    // The chain stops at the first list that holds the name: a name present in both AI and DM
    // yields kind 0 with the AI record's number and unit.
    if (lookUp(db.listDataAI, 0, name, point, unit) || lookUp(db.listDataRT, 1, name, point, unit) ||
        lookUp(db.listDataTC, 2, name, point, unit) || lookUp(db.listDataAO, 3, name, point, unit) ||
        lookUp(db.listDataDI, 4, name, point, digitalText) || lookUp(db.listDataDO, 5, name, point, digitalText) ||
        lookUp(db.listDataAM, 6, name, point, unit) || lookUp(db.listDataDM, 7, name, point, none) ||
        lookUp(db.listDataTM, 8, name, point, none))
        return point;
    // A record whose name the station database lacks is still a result: it keeps its name and
    // description, and kind -1 tells it from a real point numbered 0.
    point.number = 0;
    point.kind = -1;
    point.unit.clear();
    return point;
}

// Group 3 with the description "abc" gives "3: abc".
std::string RecallGroupEntry(std::int32_t group, std::string_view desc)
{
    return std::to_string(group) + ": " + std::string(desc);
}

std::vector<std::string> RecallGroupEntries(const history::HistoryDefinitions& defs)
{
    std::vector<std::string> entries;
    for (const auto& group : defs.m_MemList)
        if (group)
            entries.push_back(RecallGroupEntry(group->m_nGroup, group->m_strDesc));
    return entries;
}

} // namespace dcs::reports
