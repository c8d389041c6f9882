// Dovo, Graphic and Parvek started on their fixture projects with the launcher stand-in held.
#include "shown_frame.h"

#include <QTest>

#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/testing/dovo_project.h"
#include "graphic_editor/testing/graphic_project.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/main_frame.h"
#include "history/editor/ui/parvek_app.h"
#include "history/editor/testing/parvek_fixture.h"
#include "history/editor/ui/main_frame.h"
#include "history/editor/ui/parvek_view.h"
#include "history/testing/history_builders.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/users/testing/user_table_bytes.h"

namespace dcs::menukeys {

namespace {

// Dovo on station 3 of its project, its monitor socket on a port of its own.
class DovoFrame : public StartedFrame {
public:
    DovoFrame()
    {
        // The flag is a global of the process, which the other programs' tests share, so it is set
        // here rather than taken as found.
        diagram::g_readOnly = 0;
        m_project.holdLauncher();
        diagram::DovoOptions options;
        options.station = 3;
        options.monitorPort = 0;
        m_app = std::make_unique<diagram::CDovoApp>(m_log, options);
        m_started = m_app->InitInstance();
    }
    // Also runs when the start failed, because startedOrNull destroys such a frame, so a missing
    // main frame is allowed for. The document is marked unchanged before the close, so that there
    // is nothing to ask about saving.
    ~DovoFrame() override
    {
        if (m_app && m_app->MainFrame()) {
            m_app->Document().SetChanged(0);
            m_app->MainFrame()->close();
        }
        m_app.reset();
    }
    // startedOrNull hands the frame out only if this is true. The main frame is checked as well as
    // the result because window() dereferences it without a test.
    bool started() const { return m_started && m_app->MainFrame(); }
    QMainWindow& window() override { return *m_app->MainFrame(); }

private:
    // Declared first and so destroyed last: the project outlasts the app that runs on it.
    dovotest::DovoProject m_project;
    KeptLog m_log;
    std::unique_ptr<diagram::CDovoApp> m_app;
    bool m_started = false;
};

// Graphic with a new picture open; its file and colour choices answer "cancelled".
class GraphicFrame : public StartedFrame {
public:
    GraphicFrame()
    {
        // The choices are replaced before InitInstance. An empty optional is the answer of a
        // cancelled dialog, so no modal window can hold up the test.
        m_app.chooseFile = [](const graphics::FileDialogRequest&) { return std::optional<std::filesystem::path>(); };
        m_app.services.chooseColour = [](Color, QWidget*) { return std::optional<Color>(); };
        m_app.services.refuse = [](QWidget*, const std::string&) {};
        // A fixed size keeps the frame independent of the screen the test runs on.
        m_app.screenSize = [] { return std::pair{1920, 1080}; };
        // The new picture is made only if the start succeeded; a failure of either leaves the
        // program counted as not started.
        m_started = m_app.InitInstance() && m_app.OnFileNew();
    }
    ~GraphicFrame() override
    {
        if (m_app.MainFrame())
            m_app.MainFrame()->CloseWithoutQuestions();
    }
    bool started() const { return m_started && m_app.MainFrame(); }
    QMainWindow& window() override { return *m_app.MainFrame(); }

private:
    graphics::test::GraphicProject m_project;
    KeptLog m_log;
    graphics::CGraphicApp m_app{m_log};
    bool m_started = false;
};

// Parvek for an engineer (editing rights) on the station database of its tests with one normal
// point, whose row is selected.
class ParvekFrame : public StartedFrame {
public:
    // Database, user table, logged-on user and definitions are all in place before InitInstance.
    // The logged-on name must be one in the table, here "engineer", for the editing rights to
    // apply.
    ParvekFrame()
    {
        history::testing::writeStationDatabase(m_home.path(), history::testing::parvekStationDatabase());
        userstest::WriteUserTable(m_home.path(), {{"engineer", 2}}, 3);
        userstest::SetLoggedOnUser("engineer");
        history::testing::DefinitionsBuilder().normal("AI01", history::HistoryPointKind::AI).write(m_home.path());
        m_started = m_app.InitInstance();
    }
    // Done here and not in the constructor because the row's rectangle is only dependable once the
    // window is shown. The rectangle is in viewport coordinates, so the click goes to the
    // viewport, not the view.
    void prepare() override
    {
        history::CParvekView& view = *m_app.MainFrame()->View();
        if (QTreeWidgetItem* row = view.topLevelItem(0))
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(row).center());
        // Brings the items' enabled states up to date with the selection, since the key test reads
        // isEnabled() right after this.
        m_app.MainFrame()->UpdateCommandUI();
    }
    bool started() const { return m_started && m_app.MainFrame(); }
    QMainWindow& window() override { return *m_app.MainFrame(); }

private:
    ipctest::ProjectHome m_home;
    ipctest::RunningLauncher m_launcher;
    KeptLog m_log;
    history::testing::ScriptedPrompter m_prompter;
    // Takes the log and the prompter by name, so both must stay declared above it.
    history::CParvekApp m_app{m_log, m_prompter};
    bool m_started = false;
};

} // namespace

// The rows hold functions, so no program starts until its own test calls start. Each key list is
// compared whole and in menu order, disabled items included: a key added, moved or shown twice in
// a menu has to be changed here too.
std::vector<ProgramRow> editorPrograms()
{
    return {{"Dovo", startedOrNull<DovoFrame>,
             {"Ctrl+N", "Ctrl+S", "Ctrl+P", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+D", "Ctrl+Z", "Ctrl+A", "Ctrl+J",
              "Ctrl+F"}},
            {"Graphic", startedOrNull<GraphicFrame>,
             {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V"}},
            {"Parvek", startedOrNull<ParvekFrame>, {"Ctrl+S", "Ctrl+P", "Alt+R", "Ctrl+A", "Del", "Ctrl+F", "F3"}}};
}

} // namespace dcs::menukeys
