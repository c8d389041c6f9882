// The searches of the main frame's search tool bar: Enter in one of its five boxes (a simulator
// point by name, the relations of a simulator point or of a DCS point, a DCS point by name, DCS
// points by description) with the history of each box, and F3 / Shift+F3, which repeat the search
// of the focused box from the selected row on. Messages and questions go to the log.
#pragma once

#include "platform/log/log.h"
#include "simulator/editing/nexlo_editing.h"
#include "simulator/host/simulator_point_table.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dcs::simulator {

// The type codes of a found DCS point given to LocateDcsPoint.
enum DcsTypeCode : int { TypeAO = 1, TypeDO = 2, TypeAI = 3, TypeDI = 4, TypeRT = 5, TypeTC = 6 };

// The history of a box: newest first, at most ten texts. A text already held leaves it unchanged;
// a new one goes to the top and pushes the oldest out when ten are held.
class SearchHistory {
public:
    static constexpr std::size_t kMaxTexts = 10;
    // True when the history changed.
    bool Remember(const std::string& text);
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    std::vector<std::string> m_texts;
};

struct SearchHooks {
    // The simulator list's filter: 0 analog points only, 1 digital only, 2 all.
    std::function<int()> simulatorFilter;
    // Runs a filter command (32790 shows all points).
    std::function<void(int command)> setSimulatorFilter;
};

class SearchBar {
public:
    static constexpr const char* kNoName = "请输入要查找的点名!";
    static constexpr const char* kNoKeyword = "请输入要查找的关键词!";
    static constexpr const char* kNoDescription = "找不到描述中含有该关键词的点!";
    static constexpr const char* kNoDcsPoint = "数据库中没有该点!";
    static constexpr const char* kNoSimulatorPoint = "找不到该点!";
    static constexpr const char* kTableError = "表格数据有错!";
    static constexpr const char* kAskDcsRelations =
        "DCS数据库中没有该点!\n继续查看连接关系点表里是否存在包含该点的连接关系?";
    static constexpr const char* kAskSimulatorRelations =
        "仿真机数据库中没有该点!\n继续查看连接关系点表里是否存在包含该点的连接关系?";
    static constexpr const char* kNoDcsRelation = "找不到包含该DCS点的连接关系项!";
    static constexpr const char* kNoSimulatorRelation = "找不到包含该仿真机点的连接关系项!";

    SearchBar(NexloEditing& editing, std::function<SimulatorTables()> simulatorTables, Log& log, SearchHooks hooks);

    // The text a box searches for: upper case for the simulator name boxes (32787, 32815).
    static std::string searchText(int box, const std::string& typed);

    // Enter in a box with its text: the text remembered and the search run. True when a row was
    // found and shown.
    bool OnFindEnter(int box, const std::string& typed);
    // F3 (backwards: Shift+F3) in a box: the next (previous) matching row after (before) the
    // selected one in the box's list; with no row selected from the first (the last) row on.
    // Boxes other than 32815, 32816 and 32818 and an empty text do nothing. True when found.
    bool FindNext(int box, const std::string& typed, bool backwards);
    // Whether F3 acts in a box.
    static bool findsNext(int box);

    const SearchHistory& history(int box) { return m_histories[box]; }

private:
    bool findDescription(const std::string& text);
    bool findDcsPoint(const std::string& text);
    bool findSimulatorPoint(const std::string& text);
    bool findRelations(const std::string& text, bool dcs);

    NexloEditing& m_editing;
    std::function<SimulatorTables()> m_tables;
    Log& m_log;
    SearchHooks m_hooks;
    std::map<int, SearchHistory> m_histories;
};

} // namespace dcs::simulator
