// Kalq's start.
#include "combustion/ui/kalq_app.h"

#include "combustion/core/kalq_texts.h"
#include "combustion/ui/ui_text.h"

namespace dcs::combustion {

// Makes the frame and its empty document before anything is shown; if either step fails the frame
// is destroyed and MainFrame() returns null.
bool CKalqApp::InitInstance()
{
    m_frame = std::make_unique<CMainFrame>(m_log, m_lines);
    if (!m_frame->OnCreate() || !m_frame->Document().OnNewDocument()) {
        m_frame.reset();
        return false;
    }
    m_frame->show();
    m_frame->setWindowTitle(QText(kMainCaption));
    return true;
}

} // namespace dcs::combustion
