// Programs as processes: the software switch starts a stub from the programs folder by full path
// in the program folder of the data, and a second start of a window program activates the first and
// ends.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/process/stop_signals.h"
#include "platform/process/testing/held_stop_signal.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

// Checks, with real processes, how programs are looked up and started by name and that a window
// program keeps to one running copy. Each test has a scratch session of its own, and three of them
// point the programs folder at its bin folder, where they put shell scripts or a link. A started
// script leaves a marker file that the test polls for before reading it. The signal test finds its
// process through /proc instead, and the single-instance test reads exit codes.
void writeScript(const std::filesystem::path& p, const std::string& body)
{
    // The temporary stream is closed at the end of this statement, so the script is fully written,
    // and no longer open for writing, before it can be executed.
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

// A file that cannot be opened gives an empty string, so a test may poll a marker that does not
// exist yet.
std::string contents(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SoftwareSwitch, ProgramsAreFoundBesideTheOwnExecutableNotInTheDataFolder)
{
    ipctest::ScratchSession session;
    const auto home = session.dir() / "home";
    std::filesystem::create_directories(home);
    // A decoy of the same name in the data folder: a lookup that went there would still succeed,
    // but with another path than the one expected below.
    writeScript(home / "ui_single_instance_probe", "exit 0");
    const processtest::ScopedEnvironment dataFolder("DCS_HOME", home.string());

    const auto own = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(ui::programsFolder(), own);
    EXPECT_EQ(ui::programPath("ui_single_instance_probe"), own / "ui_single_instance_probe")
        << "the program beside this executable, not the data folder's";

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui::programPath("\\Trend.exe"));
    EXPECT_FALSE(ui::startProgram("Trend"));
    EXPECT_FALSE(ui::programPath("Alarm.exe"));
    // Trend is looked up twice, by programPath and by startProgram, yet its line is expected once;
    // the leading backslash and .exe are gone from the path.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "program not found: " + (own / "Trend").string() + "\nprogram not found: " + (own / "Alarm").string() +
                        "\n")
        << "each missing program is said once, with the path tried";
}

TEST(SoftwareSwitch, StartsTheProgramOfTheProgramsFolderByFullPath)
{
    ipctest::ScratchSession session;
    const auto folder = session.dir() / "bin";
    const auto elsewhere = session.dir() / "path";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(elsewhere);
    const auto marker = session.dir() / "started";
    writeScript(folder / "Probex", "echo \"$0 $#\" > '" + marker.string() + "'");
    writeScript(elsewhere / "Turvel", "touch '" + (session.dir() / "wrong").string() + "'");
    std::ofstream(folder / "Tabulo") << "not executable";
    const ui::ScopedProgramsFolder programs(folder);
    const processtest::ScopedEnvironment path("PATH", elsewhere.string() + ":" + std::getenv("PATH"));

    EXPECT_EQ(ui::programPath("\\probex.exe"), folder / "Probex");
    EXPECT_EQ(ui::programPath("Probex"), folder / "Probex");
    EXPECT_FALSE(ui::programPath("Tabulo.exe")) << "not executable";
    EXPECT_FALSE(ui::programPath("\\"));

    ASSERT_TRUE(ui::startProgram("\\Probex.exe"));
    // The shell creates the marker before echo fills it, so the wait is for the newline at the end
    // of the output and not for the file.
    ASSERT_TRUE(ipctest::waitFor([&] { return contents(marker).find('\n') != std::string::npos; }, 5000ms));
    EXPECT_EQ(contents(marker), (folder / "Probex").string() + " 0\n") << "full path, no arguments";

    EXPECT_FALSE(ui::startProgram("\\Turvel.exe")) << "never through PATH";
    EXPECT_FALSE(ui::startProgram("\\Alarm.exe")) << "an outside program that is not installed";
    // A Turvel started by mistake would need a moment to leave its file, so the check waits before
    // it looks.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(session.dir() / "wrong"));
}

TEST(SoftwareSwitch, StartsAStoredCommandLineWithItsArgumentsAndTheMaximisedWish)
{
    ipctest::ScratchSession session;
    const auto folder = session.dir() / "bin";
    const auto home = session.dir() / "home";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(home);
    const ui::ScopedProgramsFolder programs(folder);
    // The script below collects its output in args.part and renames it last, so once args exists
    // all its lines are there.
    const auto marker = session.dir() / "args";
    // Each argument on its own line, then the wish and the working folder.
    writeScript(folder / "Trend", "for a in \"$@\"; do echo \"[$a]\"; done > '" + marker.string() +
                                      ".part'; echo \"max=$DCS_SHOW_MAXIMIZED pwd=$(pwd)\" >> '" + marker.string() +
                                      ".part'; mv '" + marker.string() + ".part' '" + marker.string() + "'");
    const processtest::ScopedEnvironment dataFolder("DCS_HOME", home.string());

    // The quotes keep the name with the blank as one argument, and $(id);x must arrive letter for
    // letter, which shows that no shell reads the stored line.
    ASSERT_TRUE(ui::startCommandLine("D:\\KR7700\\Trend.exe 3 \"总貌 图.grap\" $(id);x", {.maximised = true}));
    ASSERT_TRUE(ipctest::waitFor([&] { return std::filesystem::exists(marker); }, 5000ms));
    EXPECT_EQ(contents(marker), "[3]\n[总貌 图.grap]\n[$(id);x]\nmax=1 pwd=" + home.string() + "\n")
        << "started in the program folder of the data";

    // Without this the next wait would end at once on the output of the first start.
    std::filesystem::remove(marker);
    ASSERT_TRUE(ui::startProgram("Trend", {"a b"}));
    ASSERT_TRUE(ipctest::waitFor([&] { return std::filesystem::exists(marker); }, 5000ms));
    EXPECT_EQ(contents(marker), "[a b]\nmax= pwd=" + home.string() + "\n");

    EXPECT_FALSE(ui::startCommandLine("   "));
    EXPECT_FALSE(ui::startCommandLine("../bin/.. x"));
    EXPECT_FALSE(ui::startCommandLine("sh -c id")) << "only the program folder's programs";
}

// The process whose argv[0] is `program`, or 0.
pid_t processStartedAs(const std::string& program)
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream in(e.path() / "cmdline");
        std::string argv0;
        // An entry without a readable cmdline is passed over, and so is a process that has ended
        // but is not yet reaped, whose cmdline is empty. /proc/self has a name that is no number,
        // so program must not be this test's own argv[0].
        if (std::getline(in, argv0, '\0') && argv0 == program)
            return static_cast<pid_t>(std::stol(e.path().filename().string()));
    }
    return 0;
}

TEST(SoftwareSwitch, AStartedProgramTakesTheStopSignalsAtTheirDefaultActions)
{
    // A window program holds its stop signals from its first statement until its orderly stop is
    // in place, and ignores them during its teardown: a program it starts inherits neither.
    ipctest::ScratchSession session;
    const auto folder = session.dir() / "bin";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink("/bin/sleep", folder / "Probex");
    const ui::ScopedProgramsFolder programs(folder);
    const std::string started = (folder / "Probex").string();
    // A stop signal ignored as this test started stays ignored for what it starts (nohup).
    for (const int s : dcs::takenStopSignals()) {
        SCOPED_TRACE(s);
        const bool ran = [s] {
            const processtest::HeldAndIgnoredStopSignal held(s);
            return ui::startProgram("Probex", {"30"});
        }();
        ASSERT_TRUE(ran);

        pid_t pid = 0;
        // argv[0] matches only once the new program is in place in the started process, so the
        // signal below reaches sleep itself.
        ASSERT_TRUE(ipctest::waitFor([&] { return (pid = processStartedAs(started)) > 0; }, 5000ms));
        ::kill(pid, s);
        const bool ended = ipctest::waitFor([&] { return processStartedAs(started) == 0; }, 5000ms);
        EXPECT_TRUE(ended) << contents("/proc/" + std::to_string(pid) + "/status"); // its signal state
        // A survivor would sleep on for its 30 seconds and be found by the next turn of the loop
        // under the same path.
        if (!ended)
            ::kill(pid, SIGKILL);
    }
}

TEST(SingleInstance, ASecondStartActivatesTheFirstAndEnds)
{
    ipctest::ScratchSession session;
    const auto probe = ipctest::helperProgram("ui_single_instance_probe").string();
    auto first = ChildProcess::start(probe, {"Dovo", "DovoMainFrame"}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::windowExists("DovoMainFrame"); }, 10000ms));
    // The second start waits for the published name as well as the window; earlier it might not
    // find the first copy and would become a first copy itself.
    ASSERT_TRUE(ipctest::waitFor([] { return ui::publishedClassName("Dovo") == "DovoMainFrame"; }, 5000ms));

    auto second = ChildProcess::start(probe, {"Dovo", "DovoMainFrame"}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(second.wait(10000ms), 3) << "the second start ends";
    // The probe would end with 5 if it were activated without being maximised, and with 4 if
    // nothing had reached it in 10 s.
    EXPECT_EQ(first.wait(10000ms), 0) << "the first came up maximised";
    if (first.running())
        first.terminate();
}

} // namespace
