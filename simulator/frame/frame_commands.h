// The commands of Nexlo's main frame: their ids, menu texts, the two tool bars in their order, the
// search boxes and the edit states of the edit-state box.
#pragma once

#include "simulator/editing/editing_context.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace dcs::simulator::cmd {

// The class library's file and application commands.
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFileMru1 = 57616; // the recent files, one id each
constexpr int kRecentFiles = 4;
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kViewToolBar = 59392;
constexpr int kViewStatusBar = 59393;

// The frame's own commands.
constexpr int kShowDcsList = 32771;       // "显示KR7700数据一览表"
constexpr int kShowSimulatorList = 32773; // "显示仿真机数据一览表"
constexpr int kShowRelationList = 32776;  // "显示数据关系表"
constexpr int kToolBarSpare = 32777;      // a button of the standard tool bar without a command
constexpr int kReloadDatabase = 32781;    // "刷新数据库"
constexpr int kResetDatabaseFile = 32782; // "重新设定KR7700数据库文件"
constexpr int kAnalogOnly = 32783;        // "仿真机数据库只显示模拟量"
constexpr int kDigitalOnly = 32785;       // "仿真机数据库只显示数字量"
constexpr int kAllPoints = 32790;         // "显示所有数据点"
constexpr int kEditState = 32791;         // "选择编辑状态" (the edit-state box)
constexpr int kStopExchange = 32793;      // "停止数据收发"
constexpr int kStartExchange = 32794;     // "开始数据收发"
constexpr int kToggleCommInfo = 32795;    // "显示\隐藏通信信息"
constexpr int kColourLegend = 32813;      // "颜色设置说明"
constexpr int kMergeFiles = 32814;        // "文件合并"
constexpr int kImport = 32819;            // "导入"
constexpr int kExport = 32820;            // "导出"
constexpr int kConfigureAddresses = 32825; // "配置网段地址"
constexpr int kAutoMatch = 32848;         // "自动对点"

// The search boxes of the search tool bar.
constexpr int kFindSimulatorPoint = 32787;    // a simulator point by name
constexpr int kFindSimulatorRelation = 32815; // relations of a simulator point
constexpr int kFindDcsRelation = 32816;       // relations of a DCS point
constexpr int kFindDcsPoint = 32817;          // a DCS point by name
constexpr int kFindDescription = 32818;       // DCS points by description

// The buttons of the search tool bar: 32830 to 32839 are settings commands, 32840 to 32847 have
// no command.
constexpr int kFirstSearchBarButton = 32830;
constexpr int kLastSettingsButton = 32839;
constexpr int kLastSearchBarButton = 32847;

// The menu text of a command ("" for one without).
std::string_view textOf(int id);

// The standard tool bar (resource 128) in its order; 0 is a separator.
std::span<const int> standardToolBar();

// A place of the search tool bar (resource 131): a combo box with its width in widths of "周".
struct SearchBoxPlace {
    int id;
    double width;
};
std::span<const SearchBoxPlace> searchBoxes();

// The entries of the edit-state box in their order, and the state of each.
constexpr std::array<std::string_view, 3> kEditStateTexts = {"新建", "修改", "只读"};
EditState editStateOfEntry(int entry);
int entryOfEditState(EditState state);

} // namespace dcs::simulator::cmd
