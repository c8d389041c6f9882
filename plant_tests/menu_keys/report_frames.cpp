// Tabulo on its fixture project, and the two help viewers on a programs folder of their own.
#include "shown_frame.h"

#include "history/testing/history_builders.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/users/testing/user_table_bytes.h"
#include "platform/ui/programs.h"
#include "reports/help_viewers/app/tabulo_help_frame.h"
#include "reports/help_viewers/app/vorbel_frame.h"
#include "reports/ui/main_frame.h"
#include "reports/ui/tabulo_app.h"

namespace dcs::menukeys {

namespace {

// Tabulo for an engineer, on a project with one history point and an empty report list.
class TabuloFrame : public StartedFrame {
public:
    TabuloFrame()
    {
        namespace ht = history::testing;
        std::filesystem::create_directories(m_home.path() / "Project" / "Tabulo" / "Templates");
        ht::DefinitionsBuilder()
            .hour("PT101", history::HistoryPointKind::AI, history::StatisticCode{0}, "主汽压力")
            .write(m_home.path());
        const std::vector<ht::StationPoint> points = {{history::StationListKind::AI, 17, "PT101", "主汽压力"}};
        ht::writeStationDatabase(m_home.path(), ht::stationDatabase(points));
        userstest::WriteUserTable(m_home.path(), {{"engineer", 2}}, 9);
        userstest::SetLoggedOnUser("engineer");
        m_started = m_app.InitInstance();
    }
    bool started() const { return m_started && m_app.MainFrame(); }
    QMainWindow& window() override { return *m_app.MainFrame(); }

private:
    ipctest::ProjectHome m_home;
    ui::ScopedProgramsFolder m_programs{m_home.path()};
    ipctest::RunningLauncher m_launcher;
    KeptLog m_log;
    reports::CTabuloApp m_app{m_log};
    bool m_started = false;
};

// A help viewer; it starts hidden, as the programs that call it start it.
template <class App>
class HelpViewerFrame : public StartedFrame {
public:
    HelpViewerFrame() { m_started = m_app.InitInstance(); }
    bool started() const { return m_started && m_app.MainFrame(); }
    QMainWindow& window() override { return *m_app.MainFrame(); }

private:
    ipctest::ScratchSession m_session;
    ui::ScopedProgramsFolder m_programs{m_session.dir()};
    KeptLog m_log;
    App m_app{m_log};
    bool m_started = false;
};

} // namespace

std::vector<ProgramRow> reportPrograms()
{
    return {{"Tabulo", startedOrNull<TabuloFrame>, {"Ctrl+S"}},
            {"TabuloHelp", startedOrNull<HelpViewerFrame<help_viewers::tabulo_help::CTabuloHelpApp>>,
             {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V"}},
            {"Vorbel", startedOrNull<HelpViewerFrame<help_viewers::vorbel::CVorbelApp>>,
             {"Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V"}}};
}

} // namespace dcs::menukeys
