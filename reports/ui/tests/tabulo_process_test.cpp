// Tabulo as a process: a start in a project with the launcher stand-in writes its picture and
// ends; a stop signal while the start shows a message box ends it; a second start restores the
// running window and ends; the help viewer and the software switch start the program folder's
// programs by full path with the system's names as argv[0] and nothing for absent programs.
#include "platform/process/process.h"
#include "reports/ui/tabulo_app.h"
#include "reports/ui/tabulo_texts.h"
#include "tabulo_fixture.h"

#include <QCoreApplication>

#include <csignal>
#include <sstream>

namespace dcs::reports {
namespace {

using namespace std::chrono_literals;
using namespace tabulotest;

std::string tabulo() { return (std::filesystem::path(std::getenv("DCS_BIN")) / "Tabulo").string(); }

bool waitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return ipctest::waitFor(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout);
}

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TabuloProcess, StartsInTheProjectWritesItsPictureAndEnds)
{
    TabuloProject project;
    project.holdLauncher();
    project.placeStub("TabuloHelp");
    const auto picture = project.home() / "tabulo.png";
    // The report program runs from the project folder, where it finds the help viewer's stub.
    const auto copy = ipctest::programCopy(tabulo(), project.home());
    auto program = ChildProcess::start(copy.string(), {"--picture", picture.string()}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<int> status;
    EXPECT_TRUE(waitWithEvents([&] { return (status = program.wait(0ms)).has_value(); }, 30000ms));
    EXPECT_EQ(status, 0);
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(picture, ec), 1000u);
    EXPECT_TRUE(waitWithEvents([&] { return readText(project.home() / "TabuloHelp.argv") == "TabuloHelp.exe\n"; }, 15000ms))
        << "the help viewer by full path, its name as the only argument";
    if (program.running())
        program.terminate();
}

// The help viewer missing, the start shows "没有启动报表管理系统帮助启动程序…" (offscreen, nobody closes
// it); a stop signal then ends the start with status 1 instead of opening the main window for use.
TEST(TabuloProcess, AStopWhileTheStartShowsABoxEndsIt)
{
    TabuloProject project;
    project.holdLauncher();
    // Run from the project folder, where no help viewer lies (nor beside the program).
    const auto program = project.home() / "Tabulo";
    std::filesystem::copy_file(tabulo(), program);
    auto started = ChildProcess::start(program.string(), {}, {"QT_QPA_PLATFORM=offscreen"});
    // The main window is up; the box follows it at once (a stop before it ends the box at once).
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::windowExists(kTabuloWindowClass); }, 30000ms));
    ASSERT_TRUE(started.signal(SIGTERM));
    const auto status = started.wait(5000ms);
    if (!status)
        started.terminate(1000ms);
    EXPECT_EQ(status, 1);
}

TEST(TabuloProcess, ASecondStartRestoresTheFirstAndEnds)
{
    TabuloProject project;
    project.holdLauncher();
    project.placeStub("TabuloHelp");
    ScriptLog log;
    RecordingBuilder builder;
    CTabuloApp first(log, &builder);
    ASSERT_TRUE(first.InitInstance());
    EXPECT_TRUE(log.shown.empty());
    first.MainFrame()->showMinimized();
    ASSERT_TRUE(waitWithEvents([&] { return first.MainFrame()->isMinimized(); }, 5000ms));

    auto second = ChildProcess::start(tabulo(), {}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<int> status;
    EXPECT_TRUE(waitWithEvents([&] { return (status = second.wait(0ms)).has_value(); }, 30000ms));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(waitWithEvents([&] { return !first.MainFrame()->isMinimized(); }, 5000ms))
        << "the running window is restored";
    if (second.running())
        second.terminate();
}

TEST(TabuloProcess, SoftwareSwitchStartsTheProgramFolderStubs)
{
    TabuloProject project;
    project.holdLauncher();
    for (const char* name : {"Ignivo", "Dovo", "Graphic", "Parvek", "Turvel", "Probex"})
        project.placeStub(name);
    ScriptLog log;
    RecordingBuilder builder;
    CTabuloApp app(log, &builder);
    ASSERT_TRUE(app.InitInstance());
    struct Case {
        int id;
        const char* program;
        const char* argv0;
    };
    for (const Case c : {Case{tabulo_cmd::kSwitchIgnivo, "Ignivo", "Ignivo.exe"},
                         Case{tabulo_cmd::kSwitchDovo, "Dovo", "dovo.exe"},
                         Case{tabulo_cmd::kSwitchGraphic, "Graphic", "Graphic.exe"},
                         Case{tabulo_cmd::kSwitchParvek, "Parvek", "Parvek.exe"},
                         Case{tabulo_cmd::kSwitchTurvel, "Turvel", "Turvel.exe"},
                         Case{tabulo_cmd::kSwitchProbex, "Probex", "Probex.exe"}}) {
        app.MainFrame()->Dispatch(c.id);
        const auto record = project.home() / (std::string(c.program) + ".argv");
        ASSERT_TRUE(waitWithEvents([&] { return readText(record).ends_with("\n"); }, 15000ms)) << c.program;
        EXPECT_EQ(readText(record), std::string(c.argv0) + "\n") << c.program;
    }
    const std::size_t messages = log.shown.size();
    for (const int id : {tabulo_cmd::kSwitchDatabase, tabulo_cmd::kSwitchTrend, tabulo_cmd::kSwitchAlarm})
        app.MainFrame()->Dispatch(id);
    EXPECT_EQ(log.shown.size(), messages) << "an absent program is passed over in silence";
}

} // namespace
} // namespace dcs::reports
