// CMainFrame, Nexlo's main window: the menus, the standard tool bar (128) and the search tool bar
// (131) with its six boxes, the status bar of six panes, the outer splitter of three columns (the
// simulator point list, the relation list, and the DCS point list over the point tree) and the
// frame's commands: the file commands, showing and hiding the columns, the simulator list's
// filters, the edit state, the locate commands, the reload of the database, the choice of another
// database file, and the close. The document, the exchange and the threads are the session's; the
// frame owns the window class through which the other programs reach Nexlo.
#pragma once

#include "platform/ipc/qt/window_notifier.h"
#include "simulator/frame/column_panes.h"
#include "simulator/frame/nexlo_session.h"
#include "simulator/frame/recent_files.h"
#include "simulator/frame/search_bar.h"
#include "simulator/messages/comm_info_list.h"
#include "simulator/messages/comm_line_batch.h"
#include "simulator/ui/colour_legend_dlg.h"
#include "simulator/ui/nexlo_views.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace dcs::ui {
class StationStrip;
}

namespace dcs::simulator {

class CCommInfoDlg;
class CEnterComboBox;
class CMainSplitterWnd;

// What a file dialog of the frame asks for.
struct FileDialogRequest {
    QString caption;
    QString filter;
    QString suffix;  // the default extension
    QString name;    // the initial file name
    QString folder;  // where it starts (empty: the current folder)
    bool save = false;
};

// Runs a file dialog; nothing on Cancel.
using FileDialogRunner = std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;
// The frame's dialog (a QFileDialog of Qt's own, modal over `parent`).
std::optional<std::filesystem::path> runFileDialog(const FileDialogRequest& request, QWidget* parent);

class CMainFrame : public QMainWindow {
public:
    static constexpr const char* kApplication = "Nexlo";
    static constexpr const char* kWindowClass = "NexloMainFrame";
    static constexpr const char* kCaption = "Nexlo";
    static constexpr const char* kUntitled = "无标题";

    explicit CMainFrame(NexloSession& session, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Window creation: the bars, the boxes, the splitters with the four views, the message list's
    // target, the controller status listener and the window class. False when the class cannot be
    // taken (a running Nexlo owns it, or its socket cannot be made); CreateFailure says why.
    bool OnCreate();
    const std::string& CreateFailure() const { return m_createFailure; }

    // The document of a file through the document template: the file opened (with the check
    // choice), named after it and put at the top of the recent files. False when it cannot be opened.
    bool OpenDocumentFile(const std::filesystem::path& file);
    // Asks whether the modified document is to be saved; false when the user cancels (or the
    // saving fails).
    bool SaveModified();
    // The document's own file name (empty while it has none), which "保存" writes: the file it was
    // opened from or last saved as. Setting it names the caption after it and puts it at the top of
    // the recent files; an empty one (a new table) leaves the caption "Nexlo".
    const std::filesystem::path& documentPath() const { return m_documentPath; }
    void setDocumentPath(const std::filesystem::path& file);

    // The file dialogs (the frame's own by default).
    void setFileDialogRunner(FileDialogRunner run) { m_fileDialog = std::move(run); }
    const FileDialogRunner& fileDialog() const { return m_fileDialog; }
    // Closes without the save question (an orderly stop of the program).
    void closeWithoutQuestions();

    NexloSession& session() { return m_session; }
    NexloViews& views() { return m_views; }
    QAction* Action(int id) const;
    CMainSplitterWnd* outerSplitter() const { return m_outer; }
    QSplitter* innerSplitter() const { return m_inner; }
    QToolBar* standardBar() const { return m_standardBar; }
    QToolBar* searchBar() const { return m_searchBar; }
    CEnterComboBox* searchBox(int id) const;
    QComboBox* editStateBox() const { return m_editState; }
    QLabel* statusPane(int i) const { return m_panes.at(static_cast<std::size_t>(i)); }
    const ColumnPanes& columns() const { return m_columns; }
    const CommInfoList& commInfo() const { return m_commInfo; }
    RecentFileList& recentFiles() { return m_recent; }
    QTimer& stateTimer() { return m_stateTimer; }
    QTimer& valueTimer() { return m_valueTimer; }
    CCommInfoDlg* commInfoDialog() const { return m_commInfoDlg; }
    ui::StationStrip* stationStrip() const { return m_strip; }
    SearchBar& search() { return *m_search; }
    void setColourChooser(ColourChooser choose) { m_chooseColour = std::move(choose); }

    // Enables and checks the commands as the state is now.
    void UpdateCommandUI();

    // The commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnOpenRecentFile(std::size_t index);
    void OnShowColumn(int command);
    void OnSimulatorFilter(int command);
    void OnEditState();
    void OnLocate(int command);
    void OnReloadDatabase();
    void OnResetDatabaseFile();
    void OnAbout();
    // The exchange, settings, message and legend commands, the value timer and the strip (the
    // frame's second file).
    void OnStartExchange();
    void OnStopExchange();
    void OnToggleCommInfo();
    void OnColourLegend();
    void OnConfigureAddresses();
    void OnValueTimer();
    void PaintStationStrip();
    // A registered message from another program (the simulator host's five, "NSGetData").
    void OnWindowMessage(const std::string& name, std::int64_t wParam, std::int64_t lParam);
    // F3 (Shift+F3) in a search box.
    bool OnFindNext(CEnterComboBox* box, bool backwards);
    // The relation table file dialogs.
    std::optional<std::filesystem::path> chooseTableFile(bool save);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildStandardBar();
    void BuildSearchBar();
    void BuildStatusBar();
    void OnCreateClient();
    void Dispatch(int id);
    QAction* MakeAction(int id, const QString& text);
    void FillRecentFiles();
    void lineUpSearchBar(const std::array<int, 6>& widths);
    void showEditState(EditState state, bool enabled);
    // The handler of a search box's Enter (WM_USER+5).
    void OnFindEnter(CEnterComboBox* box);
    // The handler of the message list's lines gathered since its last call (one call is pending
    // at a time, whatever the number of lines): they go into the list and the dialog in one step.
    void OnCommMessages();
    // The second file's part of the window creation: the station strip, the search, the F3 keys
    // and the registered messages.
    void CreateExchangeParts();
    int searchBoxId(const CEnterComboBox* box) const;
    // Dialog 134 made when it does not exist yet, showing the message list's lines.
    void ShowCommInfo();

    NexloSession& m_session;
    NexloViews m_views;
    ColumnPanes m_columns;
    int m_filter = 2; // the simulator list shows 0 analog points, 1 digital points, 2 all
    CommInfoList m_commInfo;
    // The message list's lines on their way from any thread to the list.
    CommLineBatch m_commLines{CommInfoList::kMaxLines};
    RecentFileList m_recent;
    std::filesystem::path m_documentPath;
    FileDialogRunner m_fileDialog;
    bool m_closing = false;
    bool m_noQuestions = false;

    CMainSplitterWnd* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_searchBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    std::map<int, CEnterComboBox*> m_searchBoxes;
    QComboBox* m_editState = nullptr;
    std::array<QLabel*, 5> m_panes{};
    std::map<int, QAction*> m_actions;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    std::string m_createFailure;
    QTimer m_stateTimer;
    QTimer m_updateTimer;
    QTimer m_valueTimer;
    std::unique_ptr<SearchBar> m_search;
    CCommInfoDlg* m_commInfoDlg = nullptr;
    ui::StationStrip* m_strip = nullptr;
    ColourChooser m_chooseColour = chooseColour;
};

} // namespace dcs::simulator
