// The Nexlo program: the start-up in its order around CNexloApp's steps with their windows (the
// message boxes, the point database's file dialog, the address dialog), the document template
// (the session's document, the main frame, its views) with the file of the command line or a new
// table, the main window maximized, the sockets; and the end.
//
// Unattended (a run without a user, such as writing a picture of the main window): the dialogs are
// taken as they open, the file dialogs as cancelled; the messages go wherever the log puts them.
#pragma once

#include "platform/log/log.h"
#include "simulator/frame/nexlo_session.h"
#include "simulator/startup/nexlo_app.h"
#include "simulator/ui/main_frame.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dcs::simulator {

struct NexloOptions {
    bool unattended = false;
    SessionPorts ports;
    LocalAddressSource addressSource = systemAddressSource();
};

class NexloProgram {
public:
    NexloProgram(std::filesystem::path programFolder, Log& log, NexloOptions options = {});
    ~NexloProgram();
    NexloProgram(const NexloProgram&) = delete;
    NexloProgram& operator=(const NexloProgram&) = delete;

    // The start-up with the words of the command line (a relation table file first, the simulator
    // instance's number at the end). False ends the program; its message has been shown.
    bool InitInstance(const std::vector<std::string>& words);

    CNexloApp* app() { return m_app.get(); }
    NexloSession* session() { return m_session.get(); }
    CMainFrame* MainFrame() { return m_frame.get(); }

private:
    StartupHooks startupHooks();

    std::filesystem::path m_programFolder;
    Log& m_log;
    NexloOptions m_options;

    std::unique_ptr<CNexloApp> m_app;
    std::unique_ptr<NexloSession> m_session;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace dcs::simulator
