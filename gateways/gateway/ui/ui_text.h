// The texts of Gateway's frame, about box and messages, and the numbers of its commands.
#pragma once

#include "platform/ui/standard_menu.h"

#include <QString>

#include <array>
#include <string_view>

namespace dcs::gateway {

inline QString QText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

inline constexpr std::string_view kAppName = "Gateway";
inline constexpr std::string_view kProfileKey = "Local AppWizard-Generated Applications";
inline constexpr std::size_t kRecentFiles = 4;
inline constexpr std::string_view kUntitled = "无标题";

// Messages of the start-up.
inline constexpr std::string_view kNoSocketsText = "Windows 通信端口初始化失败。"; // string 104
inline constexpr std::string_view kNoDatabaseText = "不能打开系统数据库!";
inline constexpr std::string_view kWarningCaption = "警告";
inline constexpr std::string_view kComErrorText = "com error";

// The standard commands and the menu tables.
namespace cmd = ui::cmd;
using ui::MenuItem;
using ui::MenuPopup;

// The menu of resource 128. The recent files go in front of the separator before "退出".
inline constexpr std::array<MenuPopup, 4> kMainMenu = {{
    ui::kStandardFileMenu,
    ui::kStandardEditMenu,
    ui::kStandardViewMenu,
    {"帮助(&H)", {{{cmd::kAbout, "关于 Gateway(&A)..."}}}},
}};

// The tool bar of resource 128; 0 is a separator.
inline constexpr std::array<int, 10> kToolBar = {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, 0, cmd::kEditCut,
                                                 cmd::kEditCopy, cmd::kEditPaste, 0, cmd::kPrint, cmd::kAbout};
inline constexpr std::array<std::string_view, 8> kToolTips = {"新建", "打开", "保存", "剪切", "复制", "粘贴",
                                                              "打印", "关于"};

// The status bar's idle message.
inline constexpr std::string_view kIdleMessage = "就绪";

// The about box (dialog 100).
inline constexpr std::string_view kAboutCaption = "关于 Gateway";
inline constexpr std::string_view kAboutVersion = "Gateway 1.0 版";
inline constexpr std::string_view kOk = "确定";

} // namespace dcs::gateway
