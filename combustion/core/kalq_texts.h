// Kalq's commands, menu, tool bar and the texts of its windows, as the program shows them.
#pragma once

#include <array>
#include <string_view>

namespace dcs::combustion {

namespace cmd {
inline constexpr int kChartPage = 32773;     // "实时风粉图"
inline constexpr int kParameterPage = 32774; // "参 数 显 示"
inline constexpr int kChangePassword = 32775;
inline constexpr int kParameterSettings = 32776;
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintDirect = 57608;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
} // namespace cmd

inline constexpr std::string_view kAppName = "Kalq";
inline constexpr std::string_view kMainCaption = "KALQ-[锅炉燃烧优化指导系统]";
// The profile key of the program (the class library's default).
inline constexpr std::string_view kProfileKey = "Local AppWizard-Generated Applications";

struct MenuItem {
    int id;
    std::string_view text;
    bool enabled; // false: no handler, shown disabled
};
struct MenuPopup {
    std::string_view text;
    std::array<MenuItem, 6> items; // id 0 ends a shorter list
};

inline constexpr std::array<MenuPopup, 4> kMainMenu = {{
    {"系统(&S)",
     {{{cmd::kChangePassword, "修改密码", false},
       {cmd::kParameterSettings, "参数设定", false},
       {cmd::kPrint, "打印(&P)...\tCtrl+P", true},
       {cmd::kPrintPreview, "打印预览(&V)", true},
       {cmd::kPrintSetup, "打印设置(&R)...", true},
       {cmd::kExit, "退出(&X)", true}}}},
    {"窗口(&W)", {{{cmd::kChartPage, "实时风粉图", true}, {cmd::kParameterPage, "参 数 显 示", true}}}},
    {"查看(&V)", {{{cmd::kViewToolBar, "工具栏(&T)", true}, {cmd::kViewStatusBar, "状态栏(&S)", true}}}},
    {"帮助(&H)", {{{cmd::kAbout, "关于 Kalq(&A)...", true}}}},
}};

// The tool bar's buttons; 0 is a separator.
inline constexpr std::array<int, 5> kToolBar = {cmd::kChartPage, cmd::kParameterPage, 0, cmd::kPrint, cmd::kAbout};

// The exit dialog (dialog 130).
inline constexpr std::string_view kExitCaption = "EXIT";
inline constexpr std::string_view kExitQuestion = "确实要退出燃烧优化指导系统吗 ？";
inline constexpr std::string_view kExitPrompt = "输入退出密码:";
inline constexpr std::string_view kOk = "确定";
inline constexpr std::string_view kCancel = "取消";

// The about box (dialog 100).
inline constexpr std::string_view kAboutCaption = "关于 Kalq";
inline constexpr std::string_view kAboutVersion = "Kalq 5.1 版";
inline constexpr std::string_view kAboutMemoryLabel = "物理内存空间：";
inline constexpr std::string_view kAboutDiskLabel = "硬盘可用空间：";

// When the area of the readings cannot be made.
inline constexpr std::string_view kNoAreaMessage = "不能建立共享内存DDEOName，风粉数据无法读取！";

} // namespace dcs::combustion
