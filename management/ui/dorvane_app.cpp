// Dorvane's start.
#include "management/ui/dorvane_app.h"

#include "management/core/dorvane_texts.h"
#include "platform/ui/launcher_check.h"

namespace dcs::management {

CDorvaneApp::CDorvaneApp(Log& boxes, Log& lines, TrayShellFactory tray)
    : m_boxes(boxes), m_lines(lines), m_tray(std::move(tray))
{
}

// The QPointer is null once the frame has been deleted by closing, and deleting null does nothing.
// The instance lock is a member, so it is released after the frame is gone.
CDorvaneApp::~CDorvaneApp() { delete m_frame; }

bool CDorvaneApp::InitInstance()
{
    m_instanceLock = FileLock::tryAcquire(namedLockPath(kInstanceLockName));
    if (!m_instanceLock)
        return false;
    if (ui::requireLauncher(m_boxes).state != ipc::LauncherState::Running)
        return false;
    m_frame = new CMainFrame(m_boxes, m_lines, m_tray());
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    if (!m_frame->OnCreate() || !m_frame->Document().OnNewDocument()) {
        delete m_frame;
        return false;
    }
    // Must come before OnInitialUpdate, which reads the preset to decide whether the modal address
    // dialog runs.
    if (m_preset)
        m_frame->View()->PresetDestination(*m_preset);
    m_frame->View()->OnInitialUpdate();
    m_frame->hide();
    return true;
}

} // namespace dcs::management
