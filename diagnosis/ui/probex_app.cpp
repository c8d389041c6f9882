// Probex's start.
#include "diagnosis/ui/probex_app.h"

#include "diagnosis/ui/probex_texts.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/single_instance.h"

namespace dcs::diagnosis {

CProbexApp::CProbexApp(Log& boxes, Log& lines) : m_boxes(boxes), m_lines(lines) {}

// If closing the window has already deleted the frame, the QPointer is null and the delete does
// nothing. The frame goes before the areas are closed because it and its view hold references to
// them.
CProbexApp::~CProbexApp()
{
    delete m_frame;
    m_areas.Close();
}

bool CProbexApp::InitInstance()
{
    // The profile lives under "Local KR7700 DCS", application Probex.
    if (ui::activateRunningInstance(kAppName, ipc::ShowMode::Foreground))
        return false;
    if (ui::requireLauncher(m_boxes).state != ipc::LauncherState::Running)
        return false;
    m_frame = new CMainFrame(m_model, m_areas, m_boxes, m_lines);
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    if (!m_frame->OnCreate() || !m_frame->Document().OnNewDocument()) {
        delete m_frame;
        return false;
    }
    // The folder must be set before OnInitialUpdate, which loads the model from it; without one
    // the view keeps the platform's folder.
    if (m_programFolder)
        m_frame->View()->SetProgramFolder(*m_programFolder);
    m_frame->View()->OnInitialUpdate();
    m_frame->showMaximized();
    m_areas.Open(m_lines);
    return true;
}

} // namespace dcs::diagnosis
