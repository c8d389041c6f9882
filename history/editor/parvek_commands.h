// The commands of the history configuration editor's frame: their numbers, menu 128 with its
// items, the keys that reach them and the programs of the software-switch menu.
#pragma once

#include <span>
#include <string_view>

namespace dcs::history {

namespace cmd {
inline constexpr int kFileSave = 57603;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kAppExit = 57665;
inline constexpr int kProperties = 32777;
inline constexpr int kAdd = 32773;
inline constexpr int kDelete = 32774;
inline constexpr int kHisStationAddress = 32780;
inline constexpr int kSearchRecord = 32782;
inline constexpr int kSearchNext = 32783;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kSwitchIgnivo = 32875;
inline constexpr int kSwitchDatabase = 32779;
inline constexpr int kSwitchGraphic = 32862;
inline constexpr int kSwitchDovo = 32863;
inline constexpr int kSwitchTurvel = 32870;
inline constexpr int kSwitchTrend = 32871;
inline constexpr int kSwitchAlarm = 32872;
inline constexpr int kSwitchProbex = 32873;
inline constexpr int kSwitchReport = 32874;
inline constexpr int kHelpTopics = 57670;
inline constexpr int kAppAbout = 57664;
} // namespace cmd

struct ParvekMenuItem {
    int id;
    std::string_view text; // with its key after a tab where the menu shows one (the frame's only keys;
                           // none for new or open: the document is opened once, at start)
};

struct ParvekMenuPopup {
    std::string_view text;
    std::span<const ParvekMenuItem> items;
};

// Menu 128: "文件(&F)", "编辑(&E)", "查看(&V)", "软件切换(&A)", "帮助(&H)".
std::span<const ParvekMenuPopup> ParvekMenu();

// The toolbar's buttons (Save, Print).
std::span<const int> ParvekToolBar();

struct SoftwareProgram {
    int id;
    std::string_view executable;  // below the program folder, as the system names it
    std::string_view commandLine; // the started program's argv[0]
};

std::span<const SoftwareProgram> SoftwarePrograms();
const SoftwareProgram* SoftwareProgramOf(int id);

} // namespace dcs::history
