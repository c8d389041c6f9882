// The commands of the main frame.
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/locate_commands.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace dcs::simulator::cmd {

namespace {

// Holds the fixed tables behind the frame's menus and tool bars and answers lookups in them.
// textOf searches the text map, standardToolBar joins fixed buttons with the ids from
// locateCommands, and the last two functions translate between box entries and edit states. The
// tables are statics, so the views and spans handed out remain valid after the call.
const std::map<int, std::string_view>& texts()
{
    // The plain numbers 32826 to 32839 repeat the values of ExchangeSettings::Command and must be
    // kept equal to them by hand. In a menu text, & marks the access key and the tab sets off the
    // shortcut.
    static const std::map<int, std::string_view> t = {
        {kFileNew, "新建(&N)\tCtrl+N"},
        {kFileOpen, "打开(&O)...\tCtrl+O"},
        {kFileSave, "保存(&S)\tCtrl+S"},
        {kFileSaveAs, "另存为(&A)..."},
        {kAppAbout, "关于 Nexlo(&A)..."},
        {kAppExit, "退出(&X)"},
        {kViewToolBar, "工具栏(&T)"},
        {kViewStatusBar, "状态栏(&S)"},
        {kShowDcsList, "显示KR7700数据一览表"},
        {kShowSimulatorList, "显示仿真机数据一览表"},
        {kShowRelationList, "显示数据关系表"},
        {kReloadDatabase, "刷新数据库"},
        {kResetDatabaseFile, "重新设定KR7700数据库文件"},
        {kAnalogOnly, "仿真机数据库只显示模拟量"},
        {kDigitalOnly, "仿真机数据库只显示数字量"},
        {kAllPoints, "显示所有数据点"},
        {kEditState, "选择编辑状态"},
        {kStopExchange, "停止数据收发"},
        {kStartExchange, "开始数据收发"},
        {kToggleCommInfo, "显示\\隐藏通信信息"},
        {kColourLegend, "颜色设置说明"},
        {kMergeFiles, "文件合并"},
        {kImport, "导入"},
        {kExport, "导出"},
        {kConfigureAddresses, "配置网段地址"},
        {32826, "全部发送"},
        {32827, "列外报告"},
        {32828, "动态刷新界面"},
        {32829, "0.1"},
        {32830, "0.01"},
        {32831, "0.001"},
        {32832, "0.0001"},
        {32833, "0.00001"},
        {32834, "50ms"},
        {32835, "100ms"},
        {32836, "150ms"},
        {32837, "200ms"},
        {32838, "250ms"},
        {32839, "500ms"},
        {kAutoMatch, "自动对点"},
    };
    return t;
}

} // namespace

std::string_view textOf(int id)
{
    const auto& t = texts();
    const auto at = t.find(id);
    // An id outside the map gives an empty view; this includes the separator 0, kToolBarSpare and
    // the locate commands, whose texts come from locateCommandText.
    return at == t.end() ? std::string_view() : at->second;
}

std::span<const int> standardToolBar()
{
    // The lambda runs once, on the first call, and the vector is not changed afterwards, so its
    // storage does not move under a span.
    static const std::vector<int> bar = [] {
        std::vector<int> b = {kFileNew,          kFileOpen,          kFileSave,      0,
                              kShowSimulatorList, kShowRelationList, kShowDcsList,   0,
                              kToolBarSpare,     kReloadDatabase,    kResetDatabaseFile, kAnalogOnly,
                              kDigitalOnly,      kAllPoints,         kStartExchange, kStopExchange,
                              0,                 kConfigureAddresses, kToggleCommInfo, kMergeFiles};
        // The buttons follow the order of the locate table, so reordering that table moves them
        // here too. With 20 entries before and two after, the sixteen ids make 38.
        for (const LocateCommand& c : locateCommands())
            b.push_back(c.id);
        b.push_back(kColourLegend);
        b.push_back(kAppAbout);
        return b;
    }();
    return bar;
}

std::span<const SearchBoxPlace> searchBoxes()
{
    static constexpr std::array<SearchBoxPlace, 6> kPlaces = {{
        {kFindSimulatorPoint, 6},
        {kFindSimulatorRelation, 8},
        {kEditState, 5},
        {kFindDcsRelation, 8},
        {kFindDcsPoint, 11.2},
        {kFindDescription, 11.2},
    }};
    return kPlaces;
}

EditState editStateOfEntry(int entry)
{
    // Any entry other than 0 and 1, -1 included, gives ReadOnly.
    return entry == 0 ? EditState::New : entry == 1 ? EditState::Modify : EditState::ReadOnly;
}

int entryOfEditState(EditState state)
{
    // Reverses editStateOfEntry for entries 0 to 2; an entry such as 7 comes back as 2, by way of
    // ReadOnly.
    return state == EditState::New ? 0 : state == EditState::Modify ? 1 : 2;
}

} // namespace dcs::simulator::cmd
