// CMainFrame: Kalq's main window. It carries the menu, the flat tool bar and the status bar around
// the view, closes only after the exit dialog took a right password (or without asking on an
// orderly stop or the restart), and restarts the program on the minute tick that passes 720.
#pragma once

#include "combustion/core/kalq_document.h"
#include "combustion/core/restart.h"
#include "combustion/ui/kalq_view.h"
#include "platform/log/log.h"

#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <map>
#include <optional>

namespace dcs::combustion {

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `log` takes the messages to the user; `lines` the lines of the unattended restart.
    CMainFrame(Log& log, Log& lines);
    ~CMainFrame() override;

    // Builds the menu, the tool bar and the status bar and starts timer 3.
    bool OnCreate();

    // Timer 3: one more minute; past 720 the new instance is started and, once it runs, this one
    // closes without asking. When it cannot be started the window stays and the next minute tries
    // again.
    void OnTimer(int id);
    // Asks for the exit password; true when the frame may close.
    bool OnClose();
    // Closes the frame without the exit dialog (an orderly stop, the restart), also while a dialog
    // is open: then once its handler has returned.
    void CloseWithoutAsking();
    // A close without asking waits for the program's loop to end (a dialog was open).
    bool ClosePending() const { return m_closeWithoutAsking; }

    // The action of a command (menu item, tool bar button or key); null when none.
    QAction* Action(int id) const;
    CKalqView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CKalqDoc& Document() { return m_doc; }
    RestartCounter& Restart() { return m_restart; }
    // The program the restart starts (the running program's own file unless a test sets another).
    void SetRestartProgram(std::filesystem::path program) { m_restartProgram = std::move(program); }
    std::optional<pid_t> RestartedPid() const { return m_restartedPid; }
    QTimer& RestartTimer() { return m_timer3; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void BindDocumentKeys();
    QAction* MakeAction(int id, const QString& text, const QString& tip);
    void Dispatch(int id);
    void UpdateCommandUI();
    void OnAbout();
    void OnFileOpen();
    void OnFileSave();

    Log& m_log;
    Log& m_lines;
    CKalqView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    CKalqDoc m_doc;
    RecentFileList m_recent;
    RestartCounter m_restart;
    std::filesystem::path m_restartProgram;
    std::optional<pid_t> m_restartedPid;
    QTimer m_timer3;
    bool m_closeWithoutAsking = false;
};

} // namespace dcs::combustion
