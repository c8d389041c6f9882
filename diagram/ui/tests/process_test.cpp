// Dovo as a process: started offscreen with the launcher stand-in running, it takes its station's
// lock; a stop signal while the start-up shows a message box ends it with status 1; a second start
// brings the running one to the front, maximised, and ends; the software switch starts the
// programs of the program folder.
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/ui/programs.h"

#include <QTest>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;
using namespace std::chrono_literals;

namespace {

std::string dovo() { return (std::filesystem::path(std::getenv("DCS_BIN")) / "Dovo").string(); }

// Runs the event loop until the condition holds or the time is over.
bool waitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QTest::qWait(20);
    }
    return true;
}

TEST(DovoProcess, StartsWithTheLauncherAndTakesTheLock)
{
    DovoProject project;
    project.startLauncherProgram();
    const auto picture = project.home() / "dovo.png";
    auto first = ChildProcess::start(dovo(), {"--station", "3", "--picture", picture.string()},
                                     {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::windowExists("DovoMainFrame"); }, 15000ms));
    EXPECT_TRUE(ipctest::waitFor([&] { return project.lockWords()[2] == 1; }, 5000ms));
    EXPECT_EQ(first.wait(15000ms), 0) << "the picture written, the window closed";
    EXPECT_TRUE(std::filesystem::file_size(picture) > 1000);
    EXPECT_EQ(project.lockWords()[2], 0) << "released when it closed";
}

// A damaged point database is told in a message box (offscreen, nobody closes it), after which the
// start-up would go on; a stop signal while the box is open ends Dovo with status 1, the station
// lock let go.
TEST(DovoProcess, AStopWhileTheStartUpShowsABoxEndsItWithStatusOne)
{
    DovoProject project;
    project.startLauncherProgram();
    project.writeFile("Project/DataBase/Rdb_e.rdb", "not a point database");
    const auto err = project.home() / "dovo.err";
    auto dovoProcess = ipctest::startWithStderr(dovo(), {"--station", "3"}, err, {"QT_QPA_PLATFORM=offscreen"});
    // The box's line is written as it opens.
    const bool boxOpen =
        ipctest::waitFor([&] { return ipctest::fileText(err).find("Dovo: 测点数据库不能读取") != std::string::npos; }, 30000ms);
    if (!boxOpen)
        dovoProcess.terminate(1000ms);
    ASSERT_TRUE(boxOpen) << ipctest::fileText(err);
    ASSERT_TRUE(dovoProcess.signal(SIGTERM));
    const auto status = dovoProcess.wait(10000ms);
    if (!status)
        dovoProcess.terminate(1000ms);
    EXPECT_EQ(status, 1) << ipctest::fileText(err);
    EXPECT_EQ(project.lockWords()[2], 0);
}

TEST(DovoProcess, ASecondStartActivatesTheFirstAndEnds)
{
    DovoProject project;
    project.holdLauncher();
    ScriptedLog log;
    DovoOptions options;
    options.station = 3;
    options.monitorPort = 0;
    CDovoApp first(log, options);
    ASSERT_TRUE(first.InitInstance());
    first.MainFrame()->showNormal();
    ASSERT_FALSE(first.MainFrame()->isMaximized());

    auto second = ChildProcess::start(dovo(), {}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<int> status;
    EXPECT_TRUE(waitWithEvents([&] { return (status = second.wait(0ms)).has_value(); }, 15000ms));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(waitWithEvents([&] { return first.MainFrame()->isMaximized(); }, 5000ms))
        << "the running window comes to the front, maximised";
    EXPECT_EQ(project.lockWords()[2], 1) << "the second start took nothing";
    if (second.running())
        second.terminate();
}

TEST(DovoProcess, SoftwareSwitchStartsTheProgramFolderStubs)
{
    DovoProject project;
    project.holdLauncher();
    ScriptedLog log;
    DovoOptions options;
    options.station = 3;
    options.monitorPort = 0;
    CDovoApp app(log, options);
    ASSERT_TRUE(app.InitInstance());
    const ui::ScopedProgramsFolder beside(project.home());
    const auto marks = project.home() / "marks";
    std::filesystem::create_directory(marks);
    const char* programs[] = {"Alarm", "DataBase", "Graphic", "Parvek", "Turvel", "Tabulo", "Ignivo", "Trend", "Probex"};
    for (const char* name : programs) {
        const auto p = project.home() / name;
        std::ofstream(p) << "#!/bin/sh\necho \"$0 $#\" >> '" << (marks / name).string() << "'\n";
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    }
    const int commands[] = {32924, 32921, 32918, 32920, 32922, 32925, 32917, 32923, 32927};
    for (int id : commands)
        app.MainFrame()->Action(id)->trigger();
    app.MainFrame()->Action(32918)->trigger(); // Graphic twice: two processes
    for (const char* name : programs) {
        SCOPED_TRACE(name);
        const auto mark = marks / name;
        const std::size_t lines = std::string(name) == "Graphic" ? 2 : 1;
        EXPECT_TRUE(ipctest::waitFor(
            [&] {
                std::ifstream in(mark);
                return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n')) == lines;
            },
            5000ms));
        std::ifstream in(mark);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, (project.home() / name).string() + " 0") << "by full path, no arguments";
    }
    std::filesystem::remove(project.home() / "Probex");
    app.MainFrame()->Action(32927)->trigger();
    EXPECT_TRUE(log.texts().empty()) << "a program that cannot be started gives no message";
}

} // namespace
