// Turvel's texts (UTF-8), resource numbers, command numbers and timers.
#pragma once

#include "platform/ui/standard_menu.h"
#include "station/core/alarm_program.h" // kAlarmProgram

#include <QString>

#include <string_view>

namespace dcs::station {

inline constexpr std::string_view kAppName = "Turvel";
inline constexpr std::string_view kMainWindowClass = "PelmonFrame";
inline constexpr std::string_view kDocumentTitle = "Pelmo";
inline constexpr std::string_view kFrameTitle = "Pelmon";
inline constexpr std::string_view kHelpFile = "Turvel.chm";

// The registered messages the frame takes and the copy-data tags.
inline constexpr std::string_view kMsgGetData = "GetData";
inline constexpr std::string_view kMsgNSGetData = "NSGetData";
inline constexpr std::string_view kTagPointUpdate = "LR77";
inline constexpr std::string_view kTagAcknowledge = "MR77";

// The view's timers: the 500 ms refresh and the one-shot refresh after a full paint.
inline constexpr int kRefreshTimer = 1;
inline constexpr int kRefreshMs = 500;
inline constexpr int kRepaintTimer = 2;
inline constexpr int kRepaintMs = 10;
// The frame's one-shot timer that goes full screen.
inline constexpr int kFullScreenTimer = 2;
inline constexpr int kFullScreenMs = 100;
inline constexpr std::string_view kTimerFailed = "Fail to create timer";

// Pop-up windows close with this message (wParam the opening object's index).
inline constexpr int kMsgPopupClosed = 0x0400 + 6;

namespace cmd {
inline constexpr int kFullScreen = 32771;   // "全屏显示"
inline constexpr int kOpenFile = 32772;     // "打开文件"
inline constexpr int kKeypad = 32773;
inline constexpr int kQuit = 32775;        // no menu item: ends the process
inline constexpr int kRefresh = 32774;      // "画面刷新"
inline constexpr int kBrowse = 32776;       // "底图浏览"
inline constexpr int kAlarm = 32777;        // "报警"
inline constexpr int kDiagnosis = 32778;    // "自检"
inline constexpr int kTrend = 32779;        // "趋势"
inline constexpr int kBack = 32780;         // "返回前页"
inline constexpr int kNavigation = 32781;   // "导航图"
inline constexpr int kButtonTarget = 32782; // the one item of menu 141
inline constexpr int kDatabase = 32783;     // "数据库"
inline constexpr int kDovo = 32784;         // "DOVO图"
inline constexpr int kStart = 32785;        // "启动"
inline constexpr int kPreviousPage = 32786; // "上一页"
inline constexpr int kNextPage = 32787;     // "下一页"
inline constexpr int kShortcuts = 32788;    // "快捷键"
inline constexpr int kPrintDirect = 0xE108;
inline constexpr int kPrintPreview = 0xE109;
inline constexpr int kHelpFinder = 0xE143;
inline constexpr int kInsertObject = 57856; // container command: no counterpart, kept disabled
} // namespace cmd

// Picture menu 135, its pop-up "弹出菜单" (id -1: separator).
struct PictureMenuItem {
    int id;
    std::string_view text;
};
inline constexpr std::string_view kPictureMenuTitle = "弹出菜单";
inline constexpr PictureMenuItem kPictureMenu[] = {
    {cmd::kPreviousPage, "上一页"}, {cmd::kNextPage, "下一页"}, {cmd::kNavigation, "导航图"},
    {cmd::kBrowse, "底图浏览"},     {cmd::kBack, "返回前页"},   {cmd::kRefresh, "画面刷新"},
    {-1, ""},                       {cmd::kStart, "启动"},      {cmd::kAlarm, "报警"},
    {cmd::kDiagnosis, "自检"},      {cmd::kTrend, "趋势"},      {cmd::kDatabase, "数据库"},
    {cmd::kDovo, "DOVO图"},         {-1, ""},                   {dcs::ui::cmd::kPrint, "打印"},
    {-1, ""},                       {cmd::kShortcuts, "快捷键"},
};
// Button menu 141 "按钮指示": its item's label by action kind 0 to 3, followed by the target.
inline constexpr std::string_view kButtonMenuTitle = "按钮指示";
inline constexpr std::string_view kButtonMenuLabels[] = {"切换底图 ", "弹出窗口 ", "执行程序 ", "DPU操作 "};

// The frame's menu.
inline constexpr std::string_view kViewMenu = "查看(&V)";
inline constexpr std::string_view kFullScreenItem = "全屏显示";
inline constexpr std::string_view kHelpMenu = "帮助(&H)";
inline constexpr std::string_view kHelpTopics = "帮助主题(&H)";
inline constexpr std::string_view kAboutItem = "关于 Pelmon(&A)...";

// About box 100.
inline constexpr std::string_view kAboutCaption = "关于 Pelmon";
inline constexpr std::string_view kAboutVersion = "Pelmon 1.0 版";

// Messages.
inline constexpr std::string_view kNoFirstPicture = "无法打开图1，请检查配置文件conf.txt";
inline constexpr std::string_view kNoSecondPicture = "无法打开图2，请检查配置文件conf.txt";
inline constexpr std::string_view kSocketFailed = "Socket Fail to Create";
inline constexpr std::string_view kFolderFailed = "Fail to Create Folder";

// Picture change, page history, shortcut keys and the menu's programs.
inline constexpr std::string_view kNavigationPictureMissing = "打开导航图文件错误，返回!";
inline constexpr std::string_view kNotAPicture = "非图形文件，请检察";
inline constexpr std::string_view kProgramFolderError = "Error";
inline constexpr std::string_view kPictureExtension = ".grap";
// The programs of the picture menu, from the program folder.
inline constexpr std::string_view kTrendProgram = "Trend";
inline constexpr std::string_view kDatabaseProgram = "Database";
inline constexpr std::string_view kDovoProgram = "Dovo";
inline constexpr std::string_view kLauncherProgram = "Ignivo";
inline constexpr std::string_view kDiagnosisProgram = "Probex";

inline QString QText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace dcs::station
