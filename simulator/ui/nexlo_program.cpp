// The Nexlo program's start-up.
#include "simulator/ui/nexlo_program.h"
#include "platform/ipc/window_socket.h"
#include "simulator/document/check_type_dlg.h"
#include "simulator/ui/broadcast_address_dialog.h"

#include <string>
#include <system_error>

namespace dcs::simulator {

NexloProgram::NexloProgram(std::filesystem::path programFolder, Log& log, NexloOptions options)
    : m_programFolder(std::move(programFolder)), m_log(log), m_options(std::move(options))
{
}

NexloProgram::~NexloProgram()
{
    // The windows first, then the threads and the document, then the simulator's areas and the lock.
    m_frame.reset();
    m_session.reset();
    if (m_app)
        m_app->ExitInstance();
}

StartupHooks NexloProgram::startupHooks()
{
    StartupHooks h;
    h.addressSource = m_options.addressSource;
    h.ask = [this](const Message& m) { return m_log.Ask(m, Buttons::YesNo) == Answer::Yes; };
    if (m_options.unattended) {
        // No runner: the address dialog is taken as it opened; no database file is chosen.
        h.chooseDatabaseFile = [] { return std::optional<std::filesystem::path>(); };
        return h;
    }
    h.chooseDatabaseFile = [this]() -> std::optional<std::filesystem::path> {
        FileDialogRequest request;
        request.caption = QString::fromUtf8("打开");
        request.filter = "KR7700 DataBase Files(*.rdb);;All Files (*.*)";
        request.suffix = "rdb";
        request.name = "RDB_E";
        request.folder = QString::fromStdString(m_programFolder.string());
        return runFileDialog(request, m_frame.get());
    };
    h.addressDialog = addressDialogRunner([this] { return m_app->localAddresses(); }, m_log,
                                          [this]() -> QWidget* { return m_frame.get(); });
    return h;
}

bool NexloProgram::InitInstance(const std::vector<std::string>& words)
{
    m_app = std::make_unique<CNexloApp>(m_programFolder, m_log, startupHooks());
    std::string commandLine;
    for (const std::string& w : words)
        commandLine += (commandLine.empty() ? "" : " ") + w;
    if (!m_app->InitInstance(commandLine))
        return false;

    m_session = std::make_unique<NexloSession>(*m_app, m_log, SessionHooks{}, m_options.ports);
    m_frame = std::make_unique<CMainFrame>(*m_session);
    if (m_options.unattended) {
        m_session->hooks().runCheckTypeDialog = [] { return CCheckTypeDlg{}.options(); };
        m_frame->setFileDialogRunner([](const FileDialogRequest&) { return std::optional<std::filesystem::path>(); });
    }
    if (!m_frame->OnCreate()) {
        // Another copy's window answers under the class; anything else is said with its reason.
        m_log.message(ipc::windowExists(CMainFrame::kWindowClass) ? std::string("只能同时运行一个实例!")
                                                                  : "不能建立主窗口：" + m_frame->CreateFailure());
        return false;
    }

    // The file of the command line, or a new table when it names none that exists.
    std::error_code ec;
    const bool opened = !words.empty() && std::filesystem::is_regular_file(words.front(), ec)
                            ? m_frame->OpenDocumentFile(words.front())
                            : m_session->NewDocument();
    if (!opened)
        return false;
    m_frame->showMaximized();

    return m_session->OpenSockets();
}

} // namespace dcs::simulator
