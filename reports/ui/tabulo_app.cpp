// The report program's start.
#include "reports/ui/tabulo_app.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/window_socket.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/ui/feedback.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"
#include "platform/users/user_table.h"
#include "reports/build/report_builder.h"
#include "reports/ui/tabulo_texts.h"

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace dcs::reports {

namespace {

// InitInstance() drives the whole start: the checks that can turn it away run first, and the
// report list is read only after they pass. The context refers to this object's document and log,
// and the frame is built on the context and the builder, so each must exist before the next. A
// start that ends early goes through Fail(), which keeps the reason for end(). A missing help
// viewer costs a message but not the start.
constexpr const char* kNoUser = "NoUser";

} // namespace

void BroadcastHelpTopic(int topic) { ipc::broadcastMessage(ipc::WindowMessage{std::string(kGetHTMLHelp), 0, topic, {}}); }

CTabuloApp::CTabuloApp(Log& log, IReportBuilder* builder) : m_log(log), m_builder(builder) {}

CTabuloApp::~CTabuloApp() = default;

bool CTabuloApp::Fail(End end)
{
    // The frame goes even when its OnCreate() has just failed, so MainFrame() is null after a
    // failed start.
    m_frame.reset();
    m_end = end;
    return false;
}

bool CTabuloApp::CheckLauncherRunning() { return ui::requireLauncher(m_log).state == ipc::LauncherState::Running; }

std::string CTabuloApp::GetCurrentUserName()
{
    if (auto name = users::LoggedOnUserName())
        return *name;
    ui::beep();
    m_log.Show(Message{kTabuloUserNotFound, "", MessageKind::Warning});
    return kNoUser;
}

int CTabuloApp::ReadUserRights()
{
    // Only the name and this program's rights word are used; the passwords stay in the table.
    const std::string user = GetCurrentUserName();
    const auto rights = users::ReadUserRights(resolvePath(m_strWorkDir, "Project/PassWord.psd"), user,
                                              kTabuloRightsWord, users::Match::First);
    // A missing user and a user without rights both come out as 0, which InitInstance() refuses.
    // The name "NoUser" takes the same way through the table.
    return rights.source == users::UserRights::Source::Found ? rights.rights : 0;
}

bool CTabuloApp::StartHelpViewer()
{
    // By full path from the program folder with its own name as the only argument.
    if (const auto path = ui::programPath(kHelpViewer)) {
        // A viewer that is present but cannot be started falls through to the same message as a
        // missing one.
        try {
            m_helpViewer = std::make_unique<ChildProcess>(ChildProcess::startAs(path->string(), kHelpViewer, {}));
            return true;
        } catch (const std::runtime_error&) {
        }
    }
    m_log.Show(Message{kNoHelpViewer, "", MessageKind::Warning});
    return false;
}

bool CTabuloApp::InitInstance()
{
    std::error_code ec;
    // With the error code a failing call leaves an empty path instead of throwing.
    m_strWorkDir = std::filesystem::current_path(ec);
    // Sockets and the spreadsheet need no start-up here.
    if (ui::activateRunningInstance(kTabuloAppName, ipc::ShowMode::Restored))
        return Fail(End::AnotherInstance);
    if (!CheckLauncherRunning())
        return Fail(End::Refused);
    m_nUserRight = ReadUserRights();
    if (m_nUserRight == 0) {
        ui::beep();
        m_log.Show(Message{kTabuloUserRefused, "", MessageKind::Warning});
        return Fail(End::Refused);
    }

    m_doc.LoadReportList(m_strWorkDir, m_log);
    m_ctx = std::make_unique<TabuloContext>(TabuloContext{m_doc, m_log, m_strWorkDir});
    m_ctx->help = BroadcastHelpTopic;
    if (!m_builder) {
        // The program's own builder is declared before the frame in the class, so it is destroyed
        // after the frame that uses it.
        m_ownBuilder = std::make_unique<ReportBuilder>(
            programReportEnvironment(m_strWorkDir, m_log, [](const std::filesystem::path& file) { return ui::openDocument(file); }));
        m_builder = m_ownBuilder.get();
    }
    m_frame = std::make_unique<CMainFrame>(*m_ctx, *m_builder);
    if (!m_frame->OnCreate())
        return Fail(End::Refused);
    // Half the screen, centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // An available area of 1920 x 1040 gives a frame of 960 x 520.
        QRect frame(0, 0, area.width() / 2, area.height() / 2);
        frame.moveCenter(area.center());
        m_frame->setGeometry(frame);
    }
    m_frame->show();
    m_frame->setWindowTitle(QString::fromUtf8(kTabuloTitle));
    StartHelpViewer();
    return true;
}

} // namespace dcs::reports
