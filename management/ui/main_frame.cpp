// The hidden frame.
#include "management/ui/main_frame.h"

#include "management/core/dorvane_texts.h"
#include "management/ui/ui_text.h"
#include "platform/ui/single_instance.h"

namespace dcs::management {

// The view is created with the frame as its parent, so Qt deletes it with the frame and m_view
// does not own it.
CMainFrame::CMainFrame(Log& boxes, Log& lines, std::unique_ptr<ui::TrayShell> tray)
    : m_lines(lines), m_view(new CDorvaneView(boxes, lines, std::move(tray), this))
{
    // The menu's exit item looks for this name among the top-level windows.
    setObjectName("CMainFrame");
    setWindowTitle(QText(kAppName));
    setCentralWidget(m_view);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    // A class that cannot be published ends the start: InitInstance deletes the frame on false.
    try {
        m_windowClass = ui::publishMainWindow(kAppName, kMainWindowClass, *this);
    } catch (const ipc::IpcError& e) {
        m_lines.message(std::string("Dorvane: cannot take its window class: ") + e.what());
        return false;
    }
    // A missing icon is logged and the start goes on, since sending does not depend on it.
    if (!m_view->OnCreate())
        m_lines.message("Dorvane: the desktop has no notification area; Dorvane sends on without its icon and "
                        "ends on SIGTERM");
    return true;
}

} // namespace dcs::management
