// qv_xdb's start-up.
#include "gateways/qv_xdb/ui/qv_xdb_app.h"

#include "gateways/qv_xdb/ui/ui_text.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/window_socket.h"
#include "platform/paths/paths.h"

#include <QCoreApplication>

namespace dcs::qvxdb {

// Decides whether the program may start and builds its frame. InitInstance first looks for a
// running copy, then reads settings and export lists, finds the launcher and hands everything to
// the frame by move. Only a frame whose OnCreate succeeded is kept, so MainFrame() is null after a
// failed first start.
CQv_xdbApp::CQv_xdbApp(Log& boxes, Log& lines) : m_boxes(boxes), m_lines(lines) {}

bool CQv_xdbApp::InitInstance(FrameOptions options)
{
    if (ipc::activateExisting(kTitle, ipc::ShowMode::Restored)) {
        m_activated = true;
        return false;
    }
    QCoreApplication::setOrganizationName(QText(kProfileKey));
    if (options.programFolder.empty())
        options.programFolder = programFolder();
    options.settings = ReadGatewaySettings(options.programFolder, m_lines);
    options.exports = ReadExportLists(options.programFolder, m_lines);
    const std::optional<std::string> launcher = ipc::findProgramWindow(ipc::kLauncherProgram);
    if (!launcher) {
        m_boxes.Show(Message{std::string(kNoLauncherText), {}, MessageKind::Warning});
        return false;
    }
    options.launcherClass = *launcher;
    m_frame = std::make_unique<CMainFrame>(m_boxes, m_lines, std::move(options));
    if (!m_frame->OnCreate()) {
        // Destroying the frame runs its Shutdown, which copes with a start that stopped halfway.
        m_frame.reset();
        return false;
    }
    m_frame->show();
    return true;
}

} // namespace dcs::qvxdb
