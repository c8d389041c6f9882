// The report program's start CTabuloApp, in its order: the working folder, one running copy, the
// launcher, the user's rights for the report program (the tenth rights word of the user table),
// the report list, the main window (half the screen, centred, "报表管理系统") and the help viewer
// TabuloHelp, which asks for topics through the broadcast message "GetHTMLHelp".
#pragma once

#include "reports/model/report_forms.h"
#include "reports/model/tabulo_doc.h"
#include "reports/ui/main_frame.h"
#include "reports/ui/tabulo_context.h"

#include <memory>
#include <string>
#include <vector>

namespace dcs {
class Log;
class ChildProcess;
} // namespace dcs

namespace dcs::reports {

class CTabuloApp {
public:
    enum class End { Running, AnotherInstance, Refused };

    // Without a builder the program's own builds the reports.
    explicit CTabuloApp(Log& log, IReportBuilder* builder = nullptr);
    ~CTabuloApp();

    // The start; false when the program ends (see end()).
    bool InitInstance();
    End end() const { return m_end; }

    bool CheckLauncherRunning();
    // The logged-on user, or "NoUser" after "找不到该用户！".
    std::string GetCurrentUserName();
    // The user's rights word for this program; 0 when the table or the user is missing.
    int ReadUserRights();
    // Starts TabuloHelp from the program folder; false (after its message) when it cannot.
    bool StartHelpViewer();

    CTabuloDoc& Document() { return m_doc; }
    TabuloContext& Context() { return *m_ctx; }
    CMainFrame* MainFrame() const { return m_frame.get(); }

    std::filesystem::path m_strWorkDir;
    int m_nUserRight = 0;

private:
    bool Fail(End end);

    Log& m_log;
    CTabuloDoc m_doc;
    std::unique_ptr<TabuloContext> m_ctx;
    std::unique_ptr<IReportBuilder> m_ownBuilder;
    IReportBuilder* m_builder;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<ChildProcess> m_helpViewer;
    End m_end = End::Running;
};

// Asks the help viewer for a topic: "GetHTMLHelp" to every program window, wParam 0.
void BroadcastHelpTopic(int topic);

} // namespace dcs::reports
