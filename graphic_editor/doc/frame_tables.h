// What Graphic's main frame is made of, as data: the command identifiers, the main menu with its
// texts, the tool box buttons with their tips, and who handles each command so far (commands of
// the editing functions still to come stay in the menus, disabled).
#pragma once

#include <span>
#include <string_view>

namespace dcs::graphics {

namespace cmd {
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 32900;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintDirect = 57608;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kExit = 57665;
inline constexpr int kAbout = 57664;
inline constexpr int kTipOfTheDay = 106;
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kToolBox = 32772;
inline constexpr int kPalette = 32773;
inline constexpr int kCursorPosition = 32774;
inline constexpr int kFullScreen = 32864;
inline constexpr int kSetPictureFolder = 32872;
inline constexpr int kSelect = 32785;
inline constexpr int kLineProperties = 32836;
inline constexpr int kDashStyle = 32888;
inline constexpr int kFillStyle = 32838;
inline constexpr int kFontStyle = 32839;
inline constexpr int kForeColour = 32860;
inline constexpr int kFillColour = 32861;
inline constexpr int kInsertBitmap = 32880;
inline constexpr int kDatabaseBrowse = 32877; // "数据库浏览(L&ib)", a view command of no menu
inline constexpr int kRecentFile1 = 57616; // to kRecentFile1 + 3
inline constexpr int kDownload = 32876;
inline constexpr int kStoreLibraryGroup = 32854;
inline constexpr int kImportLibraryGroup = 32855;
inline constexpr int kOpenLibraryGroup = 32858;
inline constexpr int kLayerTable = 32867;
inline constexpr int kGrid = 32826;
inline constexpr int kRefresh = 32866;
inline constexpr int kPictureProperties = 32840;
inline constexpr int kSaveObjects = 32841; // "保存\n保存", offered by no menu
inline constexpr int kReadObjects = 32842; // "打开\n打开", offered by no menu
inline constexpr int kFaceplates = 32901;
inline constexpr int kTooltip = 32906;
} // namespace cmd

// Who carries a command out: the application and its frames, the picture document, the active
// view, or nobody yet (shown disabled).
enum class Handler { Shell, Document, View, None };

struct MenuItem {
    int id; // 0: a separator
    std::string_view text;
    Handler handler;
};
struct MenuPopup {
    std::string_view title;
    std::span<const MenuItem> items;
};
// The main menu, in order. The "文件(&F)" menu takes the recent files before its last item.
std::span<const MenuPopup> MainMenu();
// The outline shapes' tools, offered in a submenu of the tools menu.
inline constexpr std::string_view kOutlineShapesMenu = "空心图形";
std::span<const MenuItem> OutlineShapeItems();
// The view's pop-up menu ("弹出菜单") in order (separators as id 0).
std::span<const MenuItem> PopupMenuItems();
// The handler of a command of the menu or the tool box (None for unknown ones).
Handler HandlerOf(int id);

struct ToolBoxButton {
    int id;
    std::string_view tip;
};
// The tool box's buttons in order.
std::span<const ToolBoxButton> ToolBoxButtons();

} // namespace dcs::graphics
