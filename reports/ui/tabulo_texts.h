// The report program's window texts and numbers: the title, the commands of menu 128 with their
// status-bar prompts, the toolbar, the software switch, the help topics and the messages of the
// start-up and the frame.
#pragma once

#include <array>
#include <string_view>

namespace dcs::reports {

inline constexpr const char* kTabuloAppName = "Tabulo";
inline constexpr const char* kTabuloWindowClass = "TabuloMainFrame";
inline constexpr const char* kTabuloTitle = "报表管理系统";
inline constexpr const char* kSaveQuestion = "是否保存对文件的修改？";
inline constexpr const char* kTabuloUserRefused = "用户名无效，不能使用报表管理系统！";
inline constexpr const char* kTabuloUserNotFound = "找不到该用户！";
inline constexpr const char* kNoHelpViewer = "没有启动报表管理系统帮助启动程序，不能使用报表管理系统帮助！";
inline constexpr const char* kChooseOneReport = "请选择一个报表！";
inline constexpr const char* kChooseReport = "请选择报表！";
inline constexpr const char* kChoosePointInChooser = "请选择数据点";
inline constexpr const char* kAboutVersion = "Tabulo 1.0 版";
inline constexpr const char* kAboutCaption = "关于 Tabulo";
inline constexpr std::string_view kGetHTMLHelp = "GetHTMLHelp";
inline constexpr const char* kHelpViewer = "TabuloHelp.exe";
// The report program's word among the user's ten rights words: the tenth.
inline constexpr std::size_t kTabuloRightsWord = 9;

inline constexpr int kHelpTopicMain = 20;
inline constexpr int kHelpTopicAddReport = 29;

namespace tabulo_cmd {
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kAppExit = 57665;
inline constexpr int kOverview = 32772;
inline constexpr int kAddReport = 32773;
inline constexpr int kDeleteReport = 32774;
inline constexpr int kShowReport = 32776;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kHelpF1 = 57670;
inline constexpr int kAppAbout = 57664;
inline constexpr int kSwitchIgnivo = 32777;
inline constexpr int kSwitchDatabase = 32779;
inline constexpr int kSwitchDovo = 32781;
inline constexpr int kSwitchGraphic = 32782;
inline constexpr int kSwitchParvek = 32783;
inline constexpr int kSwitchTurvel = 32784;
inline constexpr int kSwitchTrend = 32785;
inline constexpr int kSwitchAlarm = 32786;
inline constexpr int kSwitchProbex = 32787;
} // namespace tabulo_cmd

struct TabuloCommand {
    int id = 0; // 0 ends a popup, -1 is a separator
    std::string_view text;
    std::string_view prompt; // the status-bar prompt
};

struct TabuloPopup {
    std::string_view text;
    std::array<TabuloCommand, 11> items;
};

// Menu 128. New and Open have no entries and no keys: reading the list again would double it.
inline constexpr std::array<TabuloPopup, 5> kTabuloMenu = {{
    {"文件(&F)",
     {{{tabulo_cmd::kFileSave, "保存(&S)\tCtrl+S", "保存活动文档"},
       {tabulo_cmd::kFileSaveAs, "另存为(&A)...", "用新名称保存活动文档"},
       {-1, "", ""},
       {tabulo_cmd::kAppExit, "退出(&X)", "退出应用程序；提示保存文档"}}}},
    {"报表管理(&M)",
     {{{tabulo_cmd::kAddReport, "添加报表(&A)", "添加报表"},
       {tabulo_cmd::kDeleteReport, "删除报表(&D)", "删除报表"},
       {tabulo_cmd::kOverview, "报表总览(&V)", "报表总览"},
       {tabulo_cmd::kShowReport, "显示报表(&D)", "显示报表"}}}},
    {"查看(&V)",
     {{{tabulo_cmd::kViewToolBar, "工具栏(&T)", "显示或隐藏工具栏"},
       {tabulo_cmd::kViewStatusBar, "状态栏(&S)", "显示或隐藏状态栏"}}}},
    {"软件切换(&S)",
     {{{tabulo_cmd::kSwitchIgnivo, "KR7700启动(&S)", "回到KR7700启动软件"},
       {-1, "", ""},
       {tabulo_cmd::kSwitchDatabase, "系统数据库组态(&D)", "切换到系统数据库组态软件"},
       {tabulo_cmd::kSwitchDovo, "DOVO图组态(&F)", "切换到DOVO图组态软件"},
       {tabulo_cmd::kSwitchGraphic, "图形界面组态(&G)", "切换到图形组态软件"},
       {tabulo_cmd::kSwitchParvek, "历史数据库组态(&H)", "切换到历史数据库组态软件"},
       {tabulo_cmd::kSwitchTurvel, "操作员监控(&V)", "切换到操作员监控软件"},
       {tabulo_cmd::kSwitchTrend, "趋势显示(&T)", "切换到趋势显示软件"},
       {tabulo_cmd::kSwitchAlarm, "报警显示(&A)", "切换到报警显示软件"},
       {tabulo_cmd::kSwitchProbex, "系统诊断(&C)", "切换到系统诊断软件"}}}},
    {"帮助(&H)",
     {{{tabulo_cmd::kHelpTopics, "帮助主题(&H)", "列出帮助主题"},
       {-1, "", ""},
       {tabulo_cmd::kAppAbout, "关于 Tabulo(&A)...", "显示程序信息、版本号和版权"}}}},
}};

// Toolbar 128; 0 is a gap.
inline constexpr std::array<int, 8> kTabuloToolBar = {tabulo_cmd::kFileSave, 0, tabulo_cmd::kAddReport,
                                                      tabulo_cmd::kDeleteReport, tabulo_cmd::kOverview,
                                                      tabulo_cmd::kShowReport, 0, tabulo_cmd::kAppAbout};

struct SwitchProgram {
    int id;
    std::string_view executable; // as the system writes it; started by full path from the program folder
};

inline constexpr std::array<SwitchProgram, 9> kSwitchPrograms = {{
    {tabulo_cmd::kSwitchIgnivo, "Ignivo.exe"},
    {tabulo_cmd::kSwitchDatabase, "DataBase.exe"},
    {tabulo_cmd::kSwitchDovo, "dovo.exe"},
    {tabulo_cmd::kSwitchGraphic, "Graphic.exe"},
    {tabulo_cmd::kSwitchParvek, "Parvek.exe"},
    {tabulo_cmd::kSwitchTurvel, "Turvel.exe"},
    {tabulo_cmd::kSwitchTrend, "Trend.exe"},
    {tabulo_cmd::kSwitchAlarm, "Alarm.exe"},
    {tabulo_cmd::kSwitchProbex, "Probex.exe"},
}};

} // namespace dcs::reports
