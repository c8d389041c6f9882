// The report program's main window CMainFrame: menu 128, toolbar 128, the status bar with the
// commands' prompts, the view, and the commands: save and save as, add, delete, overview and show
// report, the software switch, help topics and the about box. Closing asks about unsaved changes.
#pragma once

#include "platform/ipc/qt/window_notifier.h"
#include "reports/ui/tabulo_context.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QToolBar;

namespace dcs {
class ChildProcess;
}

namespace dcs::reports {

class CTabuloView;
class IReportBuilder;

class CMainFrame : public QMainWindow {
public:
    CMainFrame(TabuloContext& ctx, IReportBuilder& builder);
    ~CMainFrame() override;

    // Bars and view, and the window class a later start looks for; false when a running program
    // holds the class.
    bool OnCreate();

    QAction* Action(int id) const;
    CTabuloView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }

    void Dispatch(int id);
    void UpdateCommandUI();
    void OnFileSaveAs();
    void OnAddReport();
    void OnDeleteReport();
    void OnOverview();
    void OnShowReport();
    void OnSoftwareSwitch(int id);
    void OnAppAbout();
    // SIGTERM, SIGINT or SIGHUP: the window closes without questions, the changes given up.
    void OnOrderlyStop();

    // Where Save As writes (a file dialog unless replaced); nothing: cancelled.
    std::function<std::optional<std::filesystem::path>()> m_chooseSaveAsPath;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();

    TabuloContext& m_ctx;
    IReportBuilder& m_builder;
    CTabuloView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_stopping = false;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    std::vector<ChildProcess> m_started;
};

// A new definition of the kind with its defaults.
std::shared_ptr<CForm> NewReportDefinition(ReportKind kind);

} // namespace dcs::reports
