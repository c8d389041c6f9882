// Nexlo and VELDIX_COM_W8DCS started on their fixture projects.
#include "shown_frame.h"

#include "platform/net/net.h"
#include "platform/process/testing/scoped_environment.h"
#include "simulator/frame/nexlo_session.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/startup/nexlo_app.h"
#include "simulator/testing/recording_log.h"
#include "simulator/ui/main_frame.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "simulator/veldix/ui/main_frame.h"
#include "simulator/veldix/ui/veldix_program.h"

namespace dcs::menukeys {

namespace {

// Nexlo on the small project, its sockets on ports of their own, a new table open.
class NexloFrame : public StartedFrame {
public:
    // If the app does not start, the constructor leaves early with session and frame still null
    // and m_started false.
    NexloFrame()
    {
        if (!m_app.InitInstance("1"))
            return;
        // Port 0 lets the system choose, so the sockets do not collide with another program's.
        simulator::SessionPorts ports;
        ports.exchange.receive = 0;
        ports.stations = {0, 0};
        ports.replies = 0;
        m_session = std::make_unique<simulator::NexloSession>(m_app, m_log, simulator::SessionHooks{}, ports);
        m_frame = std::make_unique<simulator::CMainFrame>(*m_session);
        // The steps run in this order and stop at the first failure.
        m_started = m_frame->OnCreate() && m_session->NewDocument() && m_session->OpenSockets();
    }
    // The frame is built on the session and the session on the app, so they are taken down in the
    // opposite order. The frame is null after an early return.
    ~NexloFrame() override
    {
        if (m_frame)
            m_frame->closeWithoutQuestions();
        m_frame.reset();
        m_session.reset();
    }
    // True only after the frame was made, so window() can dereference it without a check.
    bool started() const { return m_started; }
    QMainWindow& window() override { return *m_frame; }

private:
    simulator::testing::NexloProject m_project;
    simulator::testing::RecordingLog m_log;
    // Uses the project's folder and hooks while being constructed, so m_project has to be declared
    // before it.
    simulator::CNexloApp m_app{m_project.home(), m_log, m_project.hooks()};
    std::unique_ptr<simulator::NexloSession> m_session;
    std::unique_ptr<simulator::CMainFrame> m_frame;
    bool m_started = false;
};

// VELDIX_COM_W8DCS on a program folder with a database and a relation table, the address dialog
// answered at once.
class VeldixFrame : public StartedFrame {
public:
    // The database and MMI.LST are written before InitInstance, and every option is set before the
    // move that hands them to the app.
    VeldixFrame()
    {
        m_folder.writeDatabase(veldix::testing::testDatabase());
        m_folder.write("MMI.LST", "AO,S_AI,AI_A,11\r\nDO,S_DI,DI_A,12\r\n");
        veldix::FrameOptions options;
        options.programFolder = m_folder.root();
        options.ports = {0, 0, 6600};
        options.supervisionPorts = {0};
        // Offers loopback as the one address, whatever network the host has.
        options.addressSource = [] { return std::optional(std::vector<std::uint32_t>{kLoopback}); };
        options.windowClass = false;
        m_app = std::make_unique<veldix::CVELDIX_COM_W8DCSApp>(m_log, std::move(options));
        // The callback accepts the dialog with what it offers, so no modal loop waits for a user.
        m_started = m_app->InitInstance({}, [](veldix::AddressDialog&) { return true; });
    }
    // Ends the app while the registry variable and the program folder are still in place.
    ~VeldixFrame() override { m_app.reset(); }
    bool started() const { return m_started && m_app->MainFrame(); }
    QMainWindow& window() override { return *m_app->MainFrame(); }

private:
    veldix::testing::ProgramFolder m_folder;
    // Points the registry at a file in this frame's own folder. It needs m_folder above it, and is
    // set before the constructor's body makes the app.
    const processtest::ScopedEnvironment m_registry{"DCS_REGISTRY", m_folder.file("registry.reg").string()};
    KeptLog m_log;
    std::unique_ptr<veldix::CVELDIX_COM_W8DCSApp> m_app;
    bool m_started = false;
};

} // namespace

// The program names also become the names of the parameterised tests, so they must be unique and
// hold only letters, digits and underscores.
std::vector<ProgramRow> simulatorPrograms()
{
    return {{"Nexlo", startedOrNull<NexloFrame>, {"Ctrl+N", "Ctrl+O", "Ctrl+S"}},
            {"VELDIX_COM_W8DCS", startedOrNull<VeldixFrame>, {"Ctrl+O"}}};
}

} // namespace dcs::menukeys
