// Dorvane's own texts and numbers.
#pragma once

#include <cstdint>

namespace dcs::management {

inline constexpr const char* kAppName = "Dorvane";
inline constexpr const char* kMainWindowClass = "DorvaneMainFrame";
// The lock held while the program runs: a second copy ends without a word.
inline constexpr const char* kInstanceLockName = "Dorvane";

inline constexpr std::uint16_t kDefaultPort = 6666;
inline constexpr const char* kOfferedAddress = "255.255.255.0";
inline constexpr int kSendTimer = 1;
inline constexpr int kSendPeriodMs = 3000;

inline constexpr const char* kAddressDialogCaption = "输入IP地址对话框";
inline constexpr const char* kAddressLabel = "IP地址：";
inline constexpr const char* kPortLabel = "端口号：";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kPortRefused = "“请填入一个正整数。”";
inline constexpr const char* kSocketFailed = "创建外部套接字失败!";

// The notification-area icon and its menu.
inline constexpr unsigned kTrayIconId = 128;
inline constexpr unsigned kTrayMenuId = 128;
inline constexpr unsigned kTrayCallbackMessage = 0x0400 + 1000;
inline constexpr const char* kFileMenu = "文件(&F)";
inline constexpr const char* kExitItem = "退出(&X)";
inline constexpr int kExitCommand = 57665;

} // namespace dcs::management
