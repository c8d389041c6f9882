// Vorbel's frame and start.
#include "reports/help_viewers/app/vorbel_frame.h"

#include "platform/ui/help.h"
#include "platform/ui/single_instance.h"
#include "reports/help_viewers/app/frame_menu.h"
#include "reports/help_viewers/app/help_about_dlg.h"
#include "reports/help_viewers/app/ui_text.h"
#include "reports/help_viewers/core/help_topics.h"
#include "reports/help_viewers/app/help_viewer_texts.h"

#include <QEvent>

namespace dcs::help_viewers::vorbel {

// Opens a help page whenever the hidden frame is activated. Activation comes in two ways, as Qt's
// WindowActivate in event and as activateRequested from the notifier, and both lead to OnSetFocus.
// OpenHelpTopic then reads the topic from the registry, so a program asking for help must write
// the value before it activates the viewer. A second start ends in InitInstance, after its
// activation has set off this path in the running copy.
CMainFrame::CMainFrame(Log& log) : QMainWindow(nullptr, Qt::Tool), m_log(log)
{
    // A tool window: no task-bar entry, as a frame owned by a hidden window has none.
    setObjectName("CMainFrame");
    setWindowTitle(QText(kVorbelApp));
    setWindowIcon(HelpViewerIcon());
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    m_actions = BuildFrameMenu(*this, kVorbelMenu, [this](int id) { OnCommand(id); });
    try {
        // When this throws, m_windowClass stays empty, so both connections below have to come
        // after it.
        m_windowClass = ui::publishMainWindow(kVorbelApp, std::string(kVorbelClass), *this);
    } catch (const ipc::IpcError& e) {
        m_log.message(std::string("Vorbel: cannot take its window class: ") + e.what());
        return false;
    }
    connect(m_windowClass.get(), &ipc::WindowNotifier::messageReceived, this, [this](const ipc::WindowMessage& m) {
        if (m.name == kMsgCallHelp)
            OnMsgCallHelp(m.wParam, m.lParam);
    });
    // A later start activates the hidden frame: it gains the focus.
    connect(m_windowClass.get(), &ipc::WindowNotifier::activateRequested, this, [this] { OnSetFocus(); });
    return true;
}

bool CMainFrame::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        OnSetFocus();
    // The base class still gets the event, so Qt's own handling of activation goes on.
    return QMainWindow::event(e);
}

void CMainFrame::OnSetFocus() { OpenHelpTopic(); }

// Nothing is cached: a value changed between two activations changes the page. An absent value
// reads as topic 0.
void CMainFrame::OpenHelpTopic() { m_lastHelp = ui::showHelp(VorbelTopic(ReadHelpIdTopic()), m_log); }

long CMainFrame::OnMsgCallHelp(std::int64_t, std::int64_t) { return 0; }

void CMainFrame::OnAppAbout()
{
    CHelpAboutDlg about(QText(kVorbelAboutCaption), QText(kVorbelAboutVersion), this);
    about.exec();
}

void CMainFrame::OnCommand(int id)
{
    if (id == cmd::kAbout)
        OnAppAbout();
    else if (id == cmd::kExit)
        close();
    // Undo, cut, copy and paste find nothing to work on in the empty frame.
}

// Does nothing when closing has already deleted the frame and cleared the QPointer.
CVorbelApp::~CVorbelApp() { delete m_frame; }

bool CVorbelApp::InitInstance()
{
    if (ui::activateRunningInstance(kVorbelApp, ipc::ShowMode::Hidden))
        return false;
    m_frame = new CMainFrame(m_log);
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    // Deleting the frame clears m_frame, so MainFrame is null after a failed start.
    if (!m_frame->OnCreate()) {
        delete m_frame;
        return false;
    }
    m_frame->hide();
    return true;
}

} // namespace dcs::help_viewers::vorbel
