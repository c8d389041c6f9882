// Parvek as a process: a start in a project with the launcher stand-in writes its picture and
// releases the lock when it closes, also on SIGTERM; SIGTERM during the read-only question ends the
// start; a second start brings the running editor to the front,
// maximised, and ends; the software switch starts the program folder's programs by full path
// with the system's command lines ("Report.exe" for Tabulo) and nothing for absent programs.
#include "history/editor/parvek_commands.h"
#include "history/editor/ui/parvek_app.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/program_output.h"
#include "platform/process/process.h"
#include "platform/ui/programs.h"
#include "start_fixture.h"

#include <QCoreApplication>

#include <csignal>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace dcs::history {
namespace {

using namespace std::chrono_literals;
using starttest::ParvekStart;
using starttest::RecordingLog;

std::string parvek() { return (std::filesystem::path(std::getenv("DCS_BIN")) / "Parvek").string(); }

// Waits for the condition while this process's windows take their events.
bool waitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return ipctest::waitFor(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout);
}

std::int32_t lockValue(const ParvekStart& start)
{
    const auto lock = start.home() / "Project" / "Parvek.rd";
    std::error_code ec;
    if (!std::filesystem::exists(lock, ec))
        return -1;
    const Bytes b = readFile(lock);
    return b.size() == 4 ? loadLE<std::int32_t>(b.data()) : -1;
}

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ParvekProcess, StartsInTheProjectAndReleasesTheLockWhenItCloses)
{
    ParvekStart start;
    start.holdLauncher();
    const auto picture = start.home() / "parvek.png";
    auto editor = ChildProcess::start(parvek(), {"--picture", picture.string()}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<int> status;
    EXPECT_TRUE(waitWithEvents([&] { return (status = editor.wait(0ms)).has_value(); }, 30000ms));
    EXPECT_EQ(status, 0) << "the picture written, the window closed";
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(picture, ec), 1000u);
    EXPECT_EQ(lockValue(start), 0);
    if (editor.running())
        editor.terminate();
}

TEST(ParvekProcess, SigtermClosesItWithoutQuestionsAndLetsTheLockGo)
{
    ParvekStart start;
    start.holdLauncher();
    auto editor = ChildProcess::start(parvek(), {}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(ipctest::waitFor([&] { return lockValue(start) == 1; }, 30000ms));
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::windowExists(kParvekWindowClass); }, 30000ms));
    editor.signal(SIGTERM);
    EXPECT_EQ(editor.wait(15000ms), 0);
    EXPECT_EQ(lockValue(start), 0);
    if (editor.running())
        editor.terminate();
}

// The lock held by another computer, the start asks whether to open read-only (offscreen, nobody
// answers); a stop signal then ends the start with status 1 and leaves the other's lock alone.
TEST(ParvekProcess, AStopDuringTheReadOnlyQuestionEndsTheStart)
{
    ParvekStart start;
    start.holdLauncher();
    Bytes held(4);
    storeLE<std::int32_t>(held.data(), 1);
    writeFileAtomic(start.home() / "Project" / "Parvek.rd", held);
    const auto err = start.home() / "parvek.err";
    auto editor = ipctest::startWithStderr(parvek(), {}, err, {"QT_QPA_PLATFORM=offscreen"});
    // The question's line is written as its box opens.
    const bool boxOpen =
        ipctest::waitFor([&] { return ipctest::fileText(err).find("是否以只读方式打开?") != std::string::npos; }, 30000ms);
    if (!boxOpen)
        editor.terminate(1000ms);
    ASSERT_TRUE(boxOpen) << ipctest::fileText(err);
    ASSERT_TRUE(editor.signal(SIGTERM));
    const auto status = editor.wait(5000ms);
    if (!status)
        editor.terminate(1000ms);
    EXPECT_EQ(status, 1) << ipctest::fileText(err);
    EXPECT_EQ(lockValue(start), 1);
    EXPECT_FALSE(ipc::windowExists(kParvekWindowClass));
}

TEST(ParvekProcess, ASecondStartBringsTheFirstToTheFrontAndEnds)
{
    ParvekStart start;
    start.holdLauncher();
    RecordingLog log;
    testing::ScriptedPrompter prompter;
    CParvekApp first(log, prompter);
    ASSERT_TRUE(first.InitInstance());
    first.MainFrame()->showNormal();
    ASSERT_TRUE(waitWithEvents([&] { return !first.MainFrame()->isMaximized(); }, 5000ms));

    auto second = ChildProcess::start(parvek(), {}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<int> status;
    EXPECT_TRUE(waitWithEvents([&] { return (status = second.wait(0ms)).has_value(); }, 30000ms));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(waitWithEvents([&] { return first.MainFrame()->isMaximized(); }, 5000ms))
        << "the running window comes to the front, maximised";
    EXPECT_EQ(lockValue(start), 1) << "the second start took nothing";
    if (second.running())
        second.terminate();
}

TEST(ParvekProcess, SoftwareSwitchStartsTheProgramFolderStubs)
{
    ParvekStart start;
    start.holdLauncher();
    const auto stub = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "parvek_argv_stub";
    // The programs of this system under their names here; Trend and Alarm are not part of it.
    for (const char* name : {"Ignivo", "Database", "Graphic", "Dovo", "Turvel", "Probex", "Tabulo"})
        std::filesystem::copy_file(stub, start.home() / name);
    const ui::ScopedProgramsFolder beside(start.home());
    RecordingLog log;
    testing::ScriptedPrompter prompter;
    CParvekApp app(log, prompter);
    ASSERT_TRUE(app.InitInstance());

    struct Case {
        int id;
        const char* program;
        const char* argv0;
    };
    for (const Case c : {Case{cmd::kSwitchReport, "Tabulo", "Report.exe"}, Case{cmd::kSwitchDovo, "Dovo", "dovo.exe"},
                         Case{cmd::kSwitchIgnivo, "Ignivo", "Ignivo.exe"},
                         Case{cmd::kSwitchDatabase, "Database", "Database.exe"},
                         Case{cmd::kSwitchGraphic, "Graphic", "Graphic.exe"},
                         Case{cmd::kSwitchTurvel, "Turvel", "Turvel.exe"},
                         Case{cmd::kSwitchProbex, "Probex", "Probex.exe"}}) {
        app.MainFrame()->Dispatch(c.id);
        const auto record = start.home() / (std::string(c.program) + ".argv");
        ASSERT_TRUE(waitWithEvents([&] { return readText(record).ends_with("\n"); }, 15000ms)) << c.program;
        EXPECT_EQ(readText(record), std::string(c.argv0) + "\n") << c.program;
    }
    app.MainFrame()->Dispatch(cmd::kSwitchTrend);
    app.MainFrame()->Dispatch(cmd::kSwitchAlarm);
    EXPECT_TRUE(log.shown.empty()) << "an absent program is passed over in silence";
}

} // namespace
} // namespace dcs::history
