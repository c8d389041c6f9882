// The numbers of the class library's standard commands and the tables of a frame's menu built from
// them, shared by the frames of the programs that keep the standard file, edit, view and help menus.
#pragma once

#include <array>
#include <string_view>

namespace dcs::ui {

namespace cmd {
inline constexpr int kFileNew = 0xE100;
inline constexpr int kFileOpen = 0xE101;
inline constexpr int kFileSave = 0xE103;
inline constexpr int kFileSaveAs = 0xE104;
inline constexpr int kFileMru1 = 0xE110;
inline constexpr int kExit = 0xE141;
inline constexpr int kEditUndo = 0xE12B;
inline constexpr int kEditCut = 0xE123;
inline constexpr int kEditCopy = 0xE122;
inline constexpr int kEditPaste = 0xE125;
inline constexpr int kViewToolBar = 0xE800;
inline constexpr int kViewStatusBar = 0xE801;
inline constexpr int kPrint = 0xE107;
inline constexpr int kAbout = 0xE140;
} // namespace cmd

struct MenuItem {
    int id = 0; // 0 ends the popup; -1 is a separator
    std::string_view text;
};
struct MenuPopup {
    std::string_view text;
    std::array<MenuItem, 8> items;
};

// The standard popups of a document frame.
inline constexpr MenuPopup kStandardFileMenu = {"文件(&F)",
                                                {{{cmd::kFileNew, "新建(&N)\tCtrl+N"},
                                                  {cmd::kFileOpen, "打开(&O)...\tCtrl+O"},
                                                  {cmd::kFileSave, "保存(&S)\tCtrl+S"},
                                                  {cmd::kFileSaveAs, "另存为(&A)..."},
                                                  {-1, ""},
                                                  {cmd::kExit, "退出(&X)"}}}};
inline constexpr MenuPopup kStandardEditMenu = {"编辑(&E)",
                                                {{{cmd::kEditUndo, "撤消(&U)\tCtrl+Z"},
                                                  {-1, ""},
                                                  {cmd::kEditCut, "剪切(&T)\tCtrl+X"},
                                                  {cmd::kEditCopy, "复制(&C)\tCtrl+C"},
                                                  {cmd::kEditPaste, "粘贴(&P)\tCtrl+V"}}}};
inline constexpr MenuPopup kStandardViewMenu = {
    "查看(&V)", {{{cmd::kViewToolBar, "工具栏(&T)"}, {cmd::kViewStatusBar, "状态栏(&S)"}}}};

} // namespace dcs::ui
