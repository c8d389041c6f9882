// The main frame of VELDIX_COM_W8DCS: the link with its document and exchange, the network state
// supervision and the instructor commands; the menus and tool bar with their command states, the
// two find boxes, the status bar, the station strip, the list view, and the dialogs. The
// instructor commands of the exchange tick reach the frame as queued calls within the program;
// "NSGetData" arrives from the station's status publisher through the frame's window class.
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/local_addresses.h"
#include "simulator/frame/recent_files.h"
#include "simulator/messages/comm_line_batch.h"
#include "simulator/veldix/core/instructor_commands.h"
#include "simulator/veldix/core/network_supervision.h"
#include "simulator/veldix/core/veldix_link.h"

#include <QMainWindow>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace dcs::ipc {
class WindowNotifier;
}
namespace dcs::ui {
class StationStrip;
}

namespace dcs::veldix {

class CVELDIX_COM_W8DCSView;
class CCommInfoDlg;
class CProgressDlg;

struct FrameOptions {
    std::filesystem::path programFolder;
    ProgramPorts ports;
    CommandPorts commandPorts;
    SupervisionPorts supervisionPorts;
    simulator::LocalAddressSource addressSource = simulator::systemAddressSource();
    // Takes "NSGetData" through a window class of its own (off in tests).
    bool windowClass = true;
};

class CMainFrame : public QMainWindow {
public:
    // Commands.
    static constexpr int kCommStart = 32771, kCommStop = 32772, kResendAll = 32773;
    static constexpr int kSendAll = 32775, kExceptionReport = 32776;
    static constexpr int kDeadBandFirst = 32777; // to 32781
    static constexpr int kByName = 32782, kByIndex = 32783;
    static constexpr int kShowCommInfo = 32785;
    static constexpr int kPeriodFirst = 32786; // to 32791
    static constexpr int kStopReadingSim = 32793, kStopPacking = 32794, kStopReceiving = 32795;
    static constexpr int kColourLegend = 32802;
    static constexpr int kConfigAddresses = 32809;
    static constexpr int kFindSimName = 32810, kFindDcsName = 32811;
    static constexpr int kFileOpen = 57601, kAppExit = 57665, kAppAbout = 57664;
    static constexpr int kFirstRecentFile = 57616;
    // RefreshMultiple 1 to 6.
    static constexpr int kRefreshCommands[6] = {32796, 32798, 32797, 32799, 32800, 32801};
    static constexpr int kSupervisionTimer = 2;
    static constexpr std::chrono::milliseconds kSupervisionPeriod{500};
    static constexpr int kStatusPanes = 13;
    static constexpr int kPaneWidths[10] = {70, 100, 100, 130, 100, 70, 100, 100, 130, 100};
    static constexpr std::size_t kFindHistory = 10;

    CMainFrame(Log& log, FrameOptions options);
    ~CMainFrame() override;

    // Start-up steps run by the program: the simulator library, the own address, the address
    // dialog, the document, the sockets.
    VeldixLink& link() { return *m_link; }
    NetworkSupervision& supervision() { return *m_supervision; }
    InstructorCommandSender& commands() { return *m_commands; }
    void setAddressDialogRun(AddressDialogRun run) { m_addressRun = std::move(run); }
    const AddressDialogRun& addressDialogRun() const { return m_addressRun; }

    // Opens a document with the progress window, fills the list and starts the supervision timer.
    bool OpenDocumentFile(const std::filesystem::path& path);

    // The handlers.
    void OnDPUCommand(int number, int n);
    // Shows the log lines gathered since its last call in one update of the communication
    // information dialog (one call is pending at a time, whatever the number of lines).
    void OnLogLine();
    void OnFindEnter(int id);
    // F3 (Shift+F3 backwards) while a find box has the focus.
    void FindNext(bool backwards);
    void FindNextIn(int id, bool backwards);
    void OnShowCommInfo();
    void OnColourLegend();
    void OnConfigAddresses();
    void OnSupervisionTick();
    void OnNSGetData();
    void OnAppAbout();
    void UpdateCommandUI();
    // The station squares: drawn in the station strip under the tool bar (the window manager
    // owns the title bar).
    void DrawCaptionStations();

    // What tests and the render look at.
    QAction* action(int id) const;
    QComboBox* findBox(int id) const;
    CVELDIX_COM_W8DCSView* view() const { return m_view; }
    CCommInfoDlg* commInfo() const { return m_commInfo; }
    CProgressDlg* progress() const { return m_progress; }
    ui::StationStrip* strip() const { return m_strip; }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* statusPane(int i) const;
    const simulator::RecentFileList& recentFiles() const { return m_recent; }
    bool closing() const { return m_closing; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCreate();
    void buildMenus();
    QAction* addCommand(QMenu* menu, int id, const char* text, std::function<void()> run);
    void showCommInfoDialog(bool show);
    void updateRecentFiles();
    std::vector<StationAddressText> stationAddresses() const;
    std::vector<std::int32_t> stationNumbers() const;
    void OnClose();

    Log& m_log;
    FrameOptions m_options;
    std::unique_ptr<VeldixLink> m_link;
    std::unique_ptr<NetworkSupervision> m_supervision;
    std::unique_ptr<InstructorCommandSender> m_commands;
    AddressDialogRun m_addressRun;
    simulator::RecentFileList m_recent{"VELDIX_COM_W8DCS"};

    std::map<int, QAction*> m_actions;
    std::map<int, QComboBox*> m_findBoxes;
    std::vector<QAction*> m_recentActions;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QToolBar* m_toolBar = nullptr;
    ui::StationStrip* m_strip = nullptr;
    CVELDIX_COM_W8DCSView* m_view = nullptr;
    CCommInfoDlg* m_commInfo = nullptr;
    CProgressDlg* m_progress = nullptr;
    std::vector<QLabel*> m_panes;
    // The log lines on their way to the dialog.
    simulator::CommLineBatch m_logLines;
    QTimer m_exchangeTimer;
    QTimer m_supervisionTimer;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    bool m_closing = false;
    bool m_closed = false;
};

} // namespace dcs::veldix
