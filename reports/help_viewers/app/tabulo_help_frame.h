// TabuloHelp: the hidden frame (tool bar 128, the standard status bar) that publishes its class and
// answers the registered message "GetHTMLHelp" (topic in lParam) by opening the topic's page of
// "TabuloHelp.chm"; and the start, which leaves a running copy hidden, brings it forward and ends.
#pragma once

#include "platform/document/empty_document.h"
#include "platform/ipc/qt/window_notifier.h"
#include "platform/log/log.h"

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>

#include <cstdint>
#include <map>
#include <memory>

class QToolBar;

namespace dcs::help_viewers::tabulo_help {

class CTabuloHelpDoc : public EmptyDocument {};

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(Log& log);
    ~CMainFrame() override;

    // Menu, tool bar and status bar, then the class published; false when the class is taken.
    bool OnCreate();
    // Opens "TabuloHelp.chm::/" + the topic's page; returns 0.
    long OnGetHTMLHelp(std::int64_t wParam, std::int64_t lParam);
    void OnAppAbout();

    CTabuloHelpDoc& Document() { return m_document; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The help window the last request showed (none when its page was missing).
    QTextBrowser* LastHelp() const { return m_lastHelp; }

private:
    void OnCommand(int id);

    Log& m_log;
    CTabuloHelpDoc m_document;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    QPointer<QTextBrowser> m_lastHelp;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
};

class CTabuloHelpApp {
public:
    explicit CTabuloHelpApp(Log& log) : m_log(log) {}
    ~CTabuloHelpApp();
    CTabuloHelpApp(const CTabuloHelpApp&) = delete;
    CTabuloHelpApp& operator=(const CTabuloHelpApp&) = delete;

    // False: the program ends (a copy runs already and was brought forward, or the frame failed).
    bool InitInstance();
    // The frame while it lives; closing it deletes it.
    CMainFrame* MainFrame() const { return m_frame; }

private:
    Log& m_log;
    QPointer<CMainFrame> m_frame;
};

} // namespace dcs::help_viewers::tabulo_help
