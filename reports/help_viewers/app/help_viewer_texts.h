// The texts and numbers of the two help viewers' frames and about boxes.
#pragma once

#include "platform/ui/standard_menu.h"

#include <array>
#include <string_view>

namespace dcs::help_viewers {

inline constexpr std::string_view kTabuloHelpApp = "TabuloHelp";
inline constexpr std::string_view kTabuloHelpClass = "TabuloHelpMainFrame";
inline constexpr std::string_view kGetHTMLHelp = "GetHTMLHelp";
inline constexpr std::string_view kTabuloHelpAboutCaption = "关于 TabuloHelp";
inline constexpr std::string_view kTabuloHelpAboutVersion = "TabuloHelp 1.0 版";
// The title of the window that shows the report help's pages.
inline constexpr std::string_view kTabuloHelpTitle = "报表管理系统帮助";

inline constexpr std::string_view kVorbelApp = "Vorbel";
inline constexpr std::string_view kVorbelClass = "VorbelMainFrame";
inline constexpr std::string_view kMsgCallHelp = "MsgCallHelp";
inline constexpr std::string_view kVorbelAboutCaption = "关于 Vorbel";
inline constexpr std::string_view kVorbelAboutVersion = "Vorbel 1.0 版";

inline constexpr std::string_view kIdleMessage = "就绪";

// The standard commands and the menu tables.
namespace cmd = ui::cmd;
using ui::MenuItem;
using ui::MenuPopup;

// TabuloHelp's menu 128: the standard file, edit, view and help commands.
inline constexpr std::array<MenuPopup, 4> kTabuloHelpMenu = {{
    ui::kStandardFileMenu,
    ui::kStandardEditMenu,
    ui::kStandardViewMenu,
    {"帮助(&H)", {{{cmd::kAbout, "关于 TabuloHelp(&A)..."}}}},
}};
// TabuloHelp's tool bar 128; 0 is a separator.
inline constexpr std::array<int, 10> kTabuloHelpToolBar = {cmd::kFileNew,  cmd::kFileOpen,  cmd::kFileSave, 0,
                                                           cmd::kEditCut,  cmd::kEditCopy,  cmd::kEditPaste, 0,
                                                           cmd::kPrint,    cmd::kAbout};

// Vorbel's menu 128.
inline constexpr std::array<MenuPopup, 3> kVorbelMenu = {{
    {"文件(&F)", {{{cmd::kExit, "退出(&X)"}}}},
    ui::kStandardEditMenu,
    {"帮助(&H)", {{{cmd::kAbout, "关于 Vorbel(&A)..."}}}},
}};

} // namespace dcs::help_viewers
