// What Dovo's main frame is made of, as data: the main menu with its command identifiers and texts,
// the standard tool bar, the accelerators, the nine block palettes with their buttons and the
// programs of the software switch. The window layer builds its menus and bars from these tables.
#pragma once

#include <span>
#include <string_view>

namespace dcs::diagram {

// Command identifiers of the frame and the view that the shell itself handles or refers to.
namespace cmd {
inline constexpr int kStationSwitch = 57600;   // 站切换
inline constexpr int kReopen = 57601;          // reread the station's diagram file (Ctrl+O)
inline constexpr int kSave = 57603;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kDelete = 57632;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kFind = 57636;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kZoomBox = 32878;
inline constexpr int kInsertText = 32879;
inline constexpr int kProjectName = 32928;
inline constexpr int kPageFrame = 32929;
inline constexpr int kSaveForOtherStation = 32946;
inline constexpr int kCompile = 32779;          // 编译
inline constexpr int kUpload = 32937;           // 上传下位运行文件
inline constexpr int kFaultGroups = 32971;
inline constexpr int kSelectAll = 32898;
inline constexpr int kJump = 32890;
inline constexpr int kGrid = 32871;
inline constexpr int kBlockNumbers = 32940;
inline constexpr int kPointNames = 32951;
inline constexpr int kRefresh = 32952;
inline constexpr int kPageList = 32867;
inline constexpr int kNewPage = 32913;
inline constexpr int kDeletePage = 32869;
inline constexpr int kPageProperties = 32914;
inline constexpr int kPaperA4 = 32960;
inline constexpr int kPaperA3 = 32961;
inline constexpr int kPaper11x17 = 32962;
inline constexpr int kPaper117x177 = 32963;
inline constexpr int kPaperB5 = 32964;
inline constexpr int kPageInfo = 32975;
} // namespace cmd

// The context menu of the view (menu 251): command identifiers and texts, 0 for a separator, -1
// for an item without a command.
struct ContextItem {
    int id;
    std::string_view text;
};
std::span<const ContextItem> ViewContextMenu();

// Status bar pane of the cursor position.
inline constexpr int kCoordinatePane = 61446;
inline constexpr std::string_view kCoordinatePaneText = "坐标";
inline constexpr int kCoordinatePaneWidth = 110;

// Who handles a command in this program so far: the shell (the frame, its document commands
// and the software switch), the view (enabled as its update rules say), or nobody yet (the item is
// shown disabled).
enum class Handler { Shell, View, None };

struct MenuItem {
    int id;
    std::string_view text;
    Handler handler;
};

struct MenuPopup {
    std::string_view text;
    std::span<const MenuItem> items;
};

// The main menu, popups in order.
std::span<const MenuPopup> MainMenu();
// The menu item of a command; null when the menu has none.
const MenuItem* FindMenuItem(int id);

// The standard tool bar: command identifiers in order, 0 for a separator; its tool tips.
std::span<const int> StandardToolBar();
std::string_view ToolTipOf(int id);

// One accelerator: a key sequence in Qt's portable text form and its command.
struct Accelerator {
    std::string_view keys;
    int id;
};
// The accelerator table of the frame, in table order; the first entry of a key takes effect.
std::span<const Accelerator> Accelerators();

struct PaletteButton {
    int id;
    std::string_view toolTip;
    std::string_view glyph; // the short sign drawn on the button ("~" prefix: a drawn waveform)
};

struct PaletteSpec {
    std::string_view windowText; // "Source"
    int bitmap;                  // resource number of the original bitmap (kept for reference)
    int switchCommand;           // 32792, 32771 .. 32778
    std::string_view menuText;   // "信号源功能模块(&G)"
    std::string_view switchGlyph;
    std::span<const PaletteButton> buttons;
};

// The nine palettes in the order Source, Io, Math, Logic, Choice, Control, Time, Linearity,
// Nonlinearity.
std::span<const PaletteSpec> Palettes();
// The palette whose switch is this command; null for another command.
const PaletteSpec* PaletteOfSwitch(int id);

// The software switch: a menu command and the program it starts from the program folder.
struct SoftwareProgram {
    int id;
    std::string_view menuText;
    std::string_view executable; // as written by the system, "\Graphic.exe"
    bool newProcess;             // started as a new process (else through the shell's "open")
};
std::span<const SoftwareProgram> SoftwarePrograms();
const SoftwareProgram* SoftwareProgramOf(int id);

} // namespace dcs::diagram
