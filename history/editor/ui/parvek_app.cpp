// Parvek's start-up.
#include "history/editor/ui/parvek_app.h"

#include "platform/ipc/program_window.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "platform/ui/feedback.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/single_instance.h"
#include "platform/users/user_table.h"

namespace dcs::history {

// Runs the start-up checks in order and, once they pass, owns the document and the main window.
// The first check that fails leaves through Fail, which drops what was built and records the
// reason for end().
CParvekApp::CParvekApp(Log& log, ParvekPrompter& prompter) : m_log(log), m_prompter(prompter) {}

CParvekApp::~CParvekApp() = default;

bool CParvekApp::Fail(End end)
{
    // The window holds a reference to the document, so it goes first. The member order gives the
    // same sequence on normal destruction.
    m_frame.reset();
    m_doc.reset();
    m_end = end;
    return false;
}

bool CParvekApp::CheckIgnivoRunning() { return ui::requireLauncher(m_log).state == ipc::LauncherState::Running; }

std::string CParvekApp::GetCurrentUserName()
{
    if (auto name = users::LoggedOnUserName())
        return *name;
    ui::beep();
    m_log.Show(Message{kUserNotFound, "", MessageKind::Warning});
    // The start goes on with this name, and the rights lookup then decides.
    return kNoUser;
}

int CParvekApp::ReadUserRights()
{
    // Only the name and this program's rights word are used; the password stays in the table.
    const std::string user = GetCurrentUserName();
    const auto rights = users::ReadUserRights(resolvePath(m_app.m_strWorkDir, "Project/PassWord.psd"), user,
                                              kParvekRightsWord, users::Match::First);
    // Any other outcome counts as no rights, which InitInstance refuses.
    return rights.source == users::UserRights::Source::Found ? rights.rights : 0;
}

bool CParvekApp::InitInstance()
{
    // One running copy: a later start brings the first to the front, maximised, and ends.
    if (ui::activateRunningInstance(kParvekAppName, ipc::ShowMode::Maximized))
        return Fail(End::AnotherInstance);
    if (!CheckIgnivoRunning())
        return Fail(End::Refused);

    std::error_code ec;
    // Must be set before ReadUserRights, which builds the path of the user table from it. With the
    // error code, a failure gives an empty path instead of an exception.
    m_app.m_strWorkDir = std::filesystem::current_path(ec);
    m_app.m_nUserRight = ReadUserRights();
    if (m_app.m_nUserRight == 0) {
        ui::beep();
        m_log.Show(Message{kUserRefused, "", MessageKind::Warning});
        return Fail(End::Refused);
    }

    m_doc = std::make_unique<CParvekDoc>(m_app, m_prompter);
    if (!m_doc->OnNewDocument())
        return Fail(End::Refused);
    m_frame = std::make_unique<CMainFrame>(*m_doc, m_log);
    if (!m_frame->OnCreate())
        return Fail(End::Refused);
    m_frame->showMaximized();
    m_frame->UpdateCommandUI();
    return true;
}

} // namespace dcs::history
