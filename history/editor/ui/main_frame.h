// Parvek's main window CMainFrame: the title "KR7700历史数据库", the splitter with the record tree
// on the left and the record list on the right, menu 128, toolbar 128 (Save, Print), the status
// bar with its five panes, the software switch, help and the about box. Closing runs the
// document's closing steps.
#pragma once

#include "history/editor/parvek_doc.h"
#include "platform/ipc/qt/window_notifier.h"

#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class QSplitter;
class QToolBar;

namespace dcs {
class ChildProcess;
class Log;
} // namespace dcs

namespace dcs::history {

class CTree;
class CParvekView;

inline constexpr const char* kParvekTitle = "KR7700历史数据库";
inline constexpr const char* kParvekAppName = "Parvek";
inline constexpr const char* kParvekWindowClass = "ParvekMainFrame";
inline constexpr const char* kParvekHelpTopic = "\\帮助\\Parvek.chm::/欢迎使用历史数据库组态软件.htm";

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CParvekDoc& doc, Log& log);
    ~CMainFrame() override;

    // Bars, splitter and views, and the window class a later start looks for; false when the class
    // cannot be taken.
    bool OnCreate();

    CTree* Tree() const { return m_tree; }
    CParvekView* View() const { return m_view; }
    QAction* Action(int id) const;
    QLabel* CountPane() const { return m_countPane; }
    QPrinter& Printer() { return m_printer; }
    // The pane the edit and print commands go to: the tree unless the list was used last.
    bool TreeActive() const { return m_treeActive; }
    void SetTreeActive(bool tree) { m_treeActive = tree; }

    void Dispatch(int id);
    void UpdateCommandUI();
    void OnSoftwareSwitch(int id);
    void OnHelpTopics();
    void OnAppAbout();
    void OnFilePrintSetup();
    void OnSearch(bool next);
    // SIGTERM, SIGINT or SIGHUP: the window closes without questions, the changes given up.
    void OnOrderlyStop();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();

    CParvekDoc& m_doc;
    Log& m_log;
    QSplitter* m_splitter = nullptr;
    CTree* m_tree = nullptr;
    CParvekView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_countPane = nullptr;
    std::map<int, QAction*> m_actions;
    QPrinter m_printer;
    QTimer m_updateTimer;
    bool m_treeActive = true;
    bool m_stopping = false;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    std::vector<ChildProcess> m_started;
};

} // namespace dcs::history
