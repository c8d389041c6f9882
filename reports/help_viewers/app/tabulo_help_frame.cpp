// TabuloHelp's frame and start.
#include "reports/help_viewers/app/tabulo_help_frame.h"

#include "platform/ui/help.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/status_bar.h"
#include "reports/help_viewers/app/frame_menu.h"
#include "reports/help_viewers/app/help_about_dlg.h"
#include "reports/help_viewers/app/ui_text.h"
#include "reports/help_viewers/core/help_topics.h"
#include "reports/help_viewers/app/help_viewer_texts.h"

#include <QApplication>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace dcs::help_viewers::tabulo_help {

namespace {

// Starts the hidden viewer and turns help requests into pages. InitInstance looks for a running
// copy first, then creates the frame, whose OnCreate builds the menu, puts the menu's actions on
// the tool bar and publishes the window class. After that, a "GetHTMLHelp" message reaches
// OnGetHTMLHelp, which maps lParam to a page and shows it, while chosen commands go through
// OnCommand.
QIcon toolIcon(int id)
{
    QStyle* s = QApplication::style();
    switch (id) {
    case cmd::kFileNew:
        return s->standardIcon(QStyle::SP_FileIcon);
    case cmd::kFileOpen:
        return s->standardIcon(QStyle::SP_DialogOpenButton);
    case cmd::kFileSave:
        return s->standardIcon(QStyle::SP_DialogSaveButton);
    case cmd::kAbout:
        return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    default:
        return s->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
}

} // namespace

CMainFrame::CMainFrame(Log& log) : m_log(log)
{
    setObjectName("CMainFrame");
    setWindowTitle(QText(kTabuloHelpApp));
    setWindowIcon(HelpViewerIcon());
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    m_actions = BuildFrameMenu(*this, kTabuloHelpMenu, [this](int id) { OnCommand(id); });
    m_toolBar = addToolBar(QString());
    m_toolBar->setObjectName("toolBar128");
    for (const int id : kTabuloHelpToolBar) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // A button shares the menu's action, and with it the handler and the enabled state, so the
        // menu must be built before this loop.
        QAction* a = m_actions.contains(id) ? m_actions[id] : nullptr;
        if (!a) {
            a = new QAction(this);
            a->setObjectName(QString("command%1").arg(id));
            a->setEnabled(false); // printing: the empty view prints nothing
        }
        a->setIcon(toolIcon(id));
        // The action is also in the menu, which would otherwise show the tool bar's icon beside
        // the text.
        a->setIconVisibleInMenu(false);
        m_toolBar->addAction(a);
    }
    ui::buildStandardStatusBar(*statusBar(), QText(kIdleMessage));
    // A failed publication leaves m_windowClass empty, so the connection below is made only after
    // this succeeded.
    try {
        m_windowClass = ui::publishMainWindow(kTabuloHelpApp, std::string(kTabuloHelpClass), *this);
    } catch (const ipc::IpcError& e) {
        m_log.message(std::string("TabuloHelp: cannot take its window class: ") + e.what());
        return false;
    }
    connect(m_windowClass.get(), &ipc::WindowNotifier::messageReceived, this, [this](const ipc::WindowMessage& m) {
        if (m.name == kGetHTMLHelp)
            OnGetHTMLHelp(m.wParam, m.lParam);
    });
    return true;
}

long CMainFrame::OnGetHTMLHelp(std::int64_t, std::int64_t lParam)
{
    // A topic without a table entry still gives a path, the bare prefix. The QPointer goes null
    // when the help window is destroyed.
    m_lastHelp = ui::showHelp(TabuloHelpTopic(lParam), m_log, QText(kTabuloHelpTitle));
    return 0;
}

void CMainFrame::OnAppAbout()
{
    CHelpAboutDlg about(QText(kTabuloHelpAboutCaption), QText(kTabuloHelpAboutVersion), this);
    about.exec();
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case cmd::kAbout:
        OnAppAbout();
        break;
    case cmd::kExit:
        close();
        break;
    case cmd::kViewToolBar:
        m_toolBar->setVisible(!m_toolBar->isVisible());
        break;
    case cmd::kViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    default:
        break; // the empty document has nothing to make, open, save or edit
    }
}

// The QPointer is null once closing has deleted the frame, and deleting null does nothing.
CTabuloHelpApp::~CTabuloHelpApp() { delete m_frame; }

bool CTabuloHelpApp::InitInstance()
{
    // This comes before the frame exists, so a second start publishes nothing and its MainFrame
    // stays null.
    if (ui::activateRunningInstance(kTabuloHelpApp, ipc::ShowMode::Hidden))
        return false;
    m_frame = new CMainFrame(m_log);
    // Closing the frame destroys it, which is how MainFrame turns null while the application
    // object lives on.
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    // The document is started only when OnCreate succeeded; after either failure the frame is
    // deleted and m_frame is null again.
    if (!m_frame->OnCreate() || !m_frame->Document().OnNewDocument()) {
        delete m_frame;
        return false;
    }
    m_frame->hide();
    return true;
}

} // namespace dcs::help_viewers::tabulo_help
