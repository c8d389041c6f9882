// Vorbel: the hidden frame without a task-bar entry (menu 128) that publishes its class, answers
// "MsgCallHelp" with 0 and, whenever it gains the focus, opens the topic that the registry value
// "HelpID" names at that moment; a later start's activation counts as gaining the focus (the
// database program asks for help by starting Vorbel again). The start leaves a running copy
// hidden, activates it and ends.
#pragma once

#include "platform/ipc/qt/window_notifier.h"
#include "platform/log/log.h"

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>

#include <map>
#include <memory>

namespace dcs::help_viewers::vorbel {

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(Log& log);
    ~CMainFrame() override;

    // Menu, then the class published; false when the class is taken.
    bool OnCreate();
    void OnSetFocus();
    void OpenHelpTopic();
    long OnMsgCallHelp(std::int64_t wParam, std::int64_t lParam);
    void OnAppAbout();

    QTextBrowser* LastHelp() const { return m_lastHelp; }

protected:
    bool event(QEvent* e) override;

private:
    void OnCommand(int id);

    Log& m_log;
    std::map<int, QAction*> m_actions;
    QPointer<QTextBrowser> m_lastHelp;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
};

class CVorbelApp {
public:
    explicit CVorbelApp(Log& log) : m_log(log) {}
    ~CVorbelApp();
    CVorbelApp(const CVorbelApp&) = delete;
    CVorbelApp& operator=(const CVorbelApp&) = delete;

    bool InitInstance();
    CMainFrame* MainFrame() const { return m_frame; }

private:
    Log& m_log;
    QPointer<CMainFrame> m_frame;
};

} // namespace dcs::help_viewers::vorbel
