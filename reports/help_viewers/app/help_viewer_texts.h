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

inline constexpr MenuPopup kEditMenu = {"编辑(&E)",
                                        {{{cmd::kEditUndo, "撤消(&U)\tCtrl+Z"},
                                          {-1, ""},
                                          {cmd::kEditCut, "剪切(&T)\tCtrl+X"},
                                          {cmd::kEditCopy, "复制(&C)\tCtrl+C"},
                                          {cmd::kEditPaste, "粘贴(&P)\tCtrl+V"}}}};

// TabuloHelp's menu 128: the standard file, edit, view and help commands.
inline constexpr std::array<MenuPopup, 4> kTabuloHelpMenu = {{
    {"文件(&F)",
     {{{cmd::kFileNew, "新建(&N)\tCtrl+N"},
       {cmd::kFileOpen, "打开(&O)...\tCtrl+O"},
       {cmd::kFileSave, "保存(&S)\tCtrl+S"},
       {cmd::kFileSaveAs, "另存为(&A)..."},
       {-1, ""},
       {cmd::kExit, "退出(&X)"}}}},
    kEditMenu,
    {"查看(&V)", {{{cmd::kViewToolBar, "工具栏(&T)"}, {cmd::kViewStatusBar, "状态栏(&S)"}}}},
    {"帮助(&H)", {{{cmd::kAbout, "关于 TabuloHelp(&A)..."}}}},
}};
// TabuloHelp's tool bar 128; 0 is a separator.
inline constexpr std::array<int, 10> kTabuloHelpToolBar = {cmd::kFileNew,  cmd::kFileOpen,  cmd::kFileSave, 0,
                                                           cmd::kEditCut,  cmd::kEditCopy,  cmd::kEditPaste, 0,
                                                           cmd::kPrint,    cmd::kAbout};

// Vorbel's menu 128.
inline constexpr std::array<MenuPopup, 3> kVorbelMenu = {{
    {"文件(&F)", {{{cmd::kExit, "退出(&X)"}}}},
    kEditMenu,
    {"帮助(&H)", {{{cmd::kAbout, "关于 Vorbel(&A)..."}}}},
}};

} // namespace dcs::help_viewers
