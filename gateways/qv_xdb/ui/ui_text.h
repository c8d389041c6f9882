// The texts of qv_xdb's frame, about box, icon and messages, and the numbers of its resources.
#pragma once

#include <QString>

#include <string_view>

namespace dcs::qvxdb {

inline QString QText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The program title; a running copy is found by it (it is also the frame's window class).
inline constexpr std::string_view kTitle = "qv_GateWay";
inline constexpr std::string_view kProfileKey = "Local AppWizard-Generated Applications";

// Start-up messages.
inline constexpr std::string_view kNoLauncherText = "请先启动Kr7700 Ignivo";
inline constexpr std::string_view kNoDatabaseText = "读系统数据库错误,GATEWAY将不能正常工作!";
inline constexpr std::string_view kCloseQuestion = "关闭qv_GateWay将导致外部数据无法正常读写，是否继续？";

// The notification-area icon.
inline constexpr unsigned kIconId = 128;
inline constexpr std::string_view kTrayTip = "QV_GATEWAY";
inline constexpr unsigned kTrayMessage = 33768; // WM_APP + 1000
// A register block from the serial driver (WM_USER + 7).
inline constexpr int kRegisterBlockMessage = 0x0400 + 7;

// The frame's timers.
inline constexpr int kStartTimer = 1;
inline constexpr int kStartDelayMs = 1000;

// The menu of resource 128.
inline constexpr int kCmdExit = 0xE141;
inline constexpr int kCmdAbout = 0xE140;
inline constexpr std::string_view kFileMenu = "文件(&F)";
inline constexpr std::string_view kExitItem = "退出(&X)";
inline constexpr std::string_view kHelpMenu = "帮助(&H)";
inline constexpr std::string_view kAboutItem = "关于 qv_xdb(&A)...";

} // namespace dcs::qvxdb
