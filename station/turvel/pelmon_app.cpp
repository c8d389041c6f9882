// Turvel's start.
#include "station/turvel/pelmon_app.h"

#include "platform/paths/paths.h"
#include "platform/ui/about_box.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/single_instance.h"
#include "station/turvel/turvel_texts.h"

#include <QApplication>
#include <QStyle>
#include <QThread>

namespace dcs::station {

namespace {

// The window program's answers to the start's questions.
class WindowChecks : public InstanceChecks {
public:
    // The function shows the main window on behalf of InitInstance, whose object it captures;
    // these checks live only as long as that call.
    WindowChecks(Log& boxes, std::function<bool()> showMainWindow) : m_boxes(boxes), m_show(std::move(showMainWindow)) {}
    bool ActivateRunningInstance() override { return ui::activateRunningInstance(kAppName, ipc::ShowMode::Foreground); }
    bool LauncherRunning() override { return ui::requireLauncher(m_boxes).state == ipc::LauncherState::Running; }
    bool ShowMainWindow() override { return m_show(); }

private:
    Log& m_boxes;
    std::function<bool()> m_show;
};

} // namespace

CPelmonApp::CPelmonApp(Log& boxes, Log& lines) : m_boxes(boxes), m_lines(lines) {}

CPelmonApp::~CPelmonApp()
{
    // The frame goes before the areas are closed, because its view reads them at each refresh. The
    // guarded pointer is already null when the frame deleted itself on closing, and deleting null
    // does nothing.
    delete m_frame;
    m_station.areas.Close();
}

bool CPelmonApp::InitInstance()
{
    // Set before the start, since the view's first update reads its configuration from this
    // folder.
    m_station.programFolder = m_programFolder ? *m_programFolder : programFolder();
    WindowChecks checks(m_boxes, [this] {
        m_frame = new CMainFrame(m_station, m_boxes, m_lines);
        m_frame->setAttribute(Qt::WA_DeleteOnClose);
        // The window class is taken before the view starts its timers or the frame is shown. On
        // failure the deletion also clears m_frame, so MainFrame() gives null.
        if (!m_frame->OnCreate()) {
            delete m_frame;
            return false;
        }
        // The operator actions are handed over before the timers run and the first update is made,
        // so no tick meets the default ones. They are moved out, and m_actions is empty
        // afterwards. The frame is shown last, which arms its full-screen timer.
        CPelmonView* view = m_frame->View();
        if (m_actions)
            view->SetViewActions(std::move(m_actions));
        view->OnCreate();
        view->OnInitialUpdate();
        m_frame->showMaximized();
        return true;
    });
    if (StartInstance(checks, m_station.areas) != InstanceStart::Run)
        return false;
    // The station states as the status area holds them now, so that the first refresh does not
    // show a running plant offline until the next "NSGetData".
    m_frame->OnNSGetData(0, 0);
    QThread::currentThread()->setPriority(QThread::HighPriority);
    return true;
}

QDialog* CPelmonApp::MakeAboutBox(QWidget* parent)
{
    // The caller owns the box; the frame's command handler holds it in a unique pointer while it
    // runs.
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    auto* box = new ui::AboutBox(icon, QText(kAboutCaption), QText(kAboutVersion), parent);
    box->setObjectName("CAboutDlg");
    return box;
}

} // namespace dcs::station
