// CPelmonBApp, PelmonB's start: the shared memories (nine point areas, "NSShareMapping", eight
// block areas, "GraphName"), one running copy (a later start brings the first to the front and
// ends), the frame placed at (0, 0) two screens wide, the start-up layout with its first picture
// windows, and the commands of the keys: Ctrl+O opens a picture ("读入图元"), Ctrl+N a new window,
// Ctrl+P prints the active picture. The areas are released at the end.
#pragma once

#include "platform/log/log.h"
#include "station/commands/command_clock.h"
#include "station/commands/command_link.h"
#include "station/pelmonb/app/child_frame.h"
#include "station/pelmonb/commands/pelmon_commands.h"
#include "station/pelmonb/app/main_frame.h"
#include "station/pelmonb/core/pelmon_areas.h"
#include "station/pelmonb/core/pelmon_station.h"
#include "station/pelmonb/ui/pelmon_shell.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPrinter;

namespace dcs::station::pelmonb {

// The commands of the keys.
inline constexpr int kCmdFileNew = 57600;
inline constexpr int kCmdFileOpen = 57601;
inline constexpr int kCmdFilePrint = 57607;

inline constexpr const char* kOpenDialogTitle = "读入图元";
inline constexpr const char* kOpenDialogFilter = "KR7700底图文件(*.grap);;KR7700窗口文件(*.wnd);;All Files(*.*)";
inline constexpr const char* kDocumentString = "\nPelmo\nPelmo\n\n\nPelmonB.Document\nPelmo Document";

class CPelmonBApp {
public:
    CPelmonBApp(Log& boxes, Log& lines);
    ~CPelmonBApp();
    CPelmonBApp(const CPelmonBApp&) = delete;
    CPelmonBApp& operator=(const CPelmonBApp&) = delete;

    // The program folder in place of the executable's.
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    // The primary screen's size in place of the platform's.
    void SetScreenSize(int width, int height) { m_screenSize = {width, height}; }
    // The file chosen in "读入图元" (by default the open-file dialog; nothing: cancelled).
    void SetFileChooser(std::function<std::optional<std::filesystem::path>()> chooser) { m_chooseFile = std::move(chooser); }

    // False: the program ends (another copy runs, the frame cannot be made).
    bool InitInstance();
    // "\Project\InitShow.txt": the layout values and the first pictures; false when it is missing.
    bool LoadLayoutFile();
    // "打开(&O)...": at the limit "最多打开" + limit + "个画面", else the dialog and the chosen
    // picture at (50, 50), 900 x 600.
    void OnFileOpen();
    // The chosen file opened as a picture window at (50, 50), 900 x 600; null when it cannot be read.
    CChildFrame* OpenChosenPicture(const std::filesystem::path& file);
    // "新建(&N)": a new empty picture window, refused at the limit by the document.
    CChildFrame* OnFileNew();
    // Ctrl+P: the print dialog, then the active picture onto the printer.
    void OnFilePrint();
    // The active picture scaled onto the printer's page; false without one.
    bool PrintActivePicture(QPrinter& printer);
    // A picture file as a document in a new picture window (the template's open step), the view
    // named `pictureName` and made the menu view when asked; null (with the document's message
    // naming the file) when it cannot be read.
    CChildFrame* OpenDocumentFile(const std::filesystem::path& file, const std::string& pictureName,
                                  bool menuView = false);

    CMainFrame* MainFrame() const { return m_frame; }
    PelmonShell& Shell() { return m_shell; }
    PelmonStation& Station() { return m_station; }
    PelmonAreas& Areas() { return m_areas; }

private:
    CChildFrame* makeWindow(std::unique_ptr<CPelmonBDoc> document, const std::string& pictureName, bool menuView);
    bool command(int id);

    Log& m_boxes;
    Log& m_lines;
    std::optional<std::filesystem::path> m_programFolder;
    std::optional<std::pair<int, int>> m_screenSize;
    std::function<std::optional<std::filesystem::path>()> m_chooseFile;
    PelmonStation m_station;
    PelmonShell m_shell;
    PelmonAreas m_areas;
    QPointer<CMainFrame> m_frame;
    // The connections and clock of the pop-up action windows' operator commands.
    commands::TcpCommandLink m_link{kPelmonSocketTimeout};
    commands::SystemCommandClock m_clock;
    // The windows' deliveries wait beside the window thread.
    std::unique_ptr<commands::DeliveryWaiter> m_waiter;
};

} // namespace dcs::station::pelmonb
