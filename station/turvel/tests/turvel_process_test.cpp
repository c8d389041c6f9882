// Turvel as a program offscreen with the launcher stand-in: it maps the live-value areas, takes
// its class, a second start ends at once and leaves the first running, "--picture" draws the main
// window, SIGTERM ends it; ended while the box of a start picture it cannot open is shown (the
// window closed, or SIGTERM), it ends in order; SIGTERM during the box that asks for the launcher
// ends it with status 1; a stop at any moment of its start or its end, a second one among them,
// never ends it by the signal.
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/testing/stop_moments.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/turvel_texts.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

std::filesystem::path binary(const char* name) { return std::filesystem::path(std::getenv("DCS_BIN")) / name; }

// A Turvel project with the sample start picture and its "conf.txt", a running launcher; the
// areas Turvel made are removed at the end.
struct TurvelProgram : ::testing::Test {
    TurvelProgram()
    {
        registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
            ->set("bIgnivoRun", std::string("Y"));
        station::test::WriteTurvelProject(home, {});
        sample::WriteStationStart(home);
    }
    ~TurvelProgram() override
    {
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        SharedMemory::remove(protocol::kNetworkStateAreaName);
    }

    ipctest::ScratchSession session;
    ipctest::LauncherEndpoint launcher;
    const std::filesystem::path home = session.dir() / "home";
};

TEST_F(TurvelProgram, RunsOnceDrawsItsPictureAndEndsOnSigterm)
{
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + home.string()};

    ChildProcess turvel = ChildProcess::start(binary("Turvel"), {}, env);
    const std::string frameClass(station::kMainWindowClass);
    ASSERT_TRUE(ipctest::waitFor([&] { return ipc::findProgramWindow("Turvel") == frameClass; }, 30s));
    ASSERT_TRUE(ipctest::waitFor([] { return SharedMemory::exists(protocol::kNetworkStateAreaName); }, 30s));

    // A second start activates the first and ends without a window of its own.
    ChildProcess second = ChildProcess::start(binary("Turvel"), {}, env);
    const auto status = second.wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(turvel.running());
    EXPECT_EQ(ipc::findProgramWindow("Turvel"), frameClass);
    EXPECT_EQ(turvel.terminate(10s), 0);

    // Alone again: the picture of the main window, and the end.
    const std::filesystem::path png = session.dir() / "turvel.png";
    ChildProcess drawn = ChildProcess::start(binary("Turvel"), {"--picture", png.string()}, env);
    const auto drawnStatus = drawn.wait(60s);
    ASSERT_TRUE(drawnStatus);
    EXPECT_EQ(*drawnStatus, 0);
    const QImage picture(QString::fromStdString(png.string()));
    EXPECT_FALSE(picture.isNull());
}

std::string readText(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(TurvelProgram, EndedWhileTheBoxOfAStartPictureItCannotOpenIsShownItEndsInOrder)
{
    const std::filesystem::path start = home / "Project" / "Graph" / "start.grap";
    const Bytes whole = readFile(start);
    const std::filesystem::path err = session.dir() / "turvel.err";
    // Turvel with its standard error in a file (the line before the box names the picture).
    const auto run = [&](const std::vector<std::string>& words) {
        std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" 2>\"$TURVEL_ERR\"", binary("Turvel").string()};
        args.insert(args.end(), words.begin(), words.end());
        return ChildProcess::start("/bin/sh", args,
                                   {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + home.string(), "TURVEL_ERR=" + err.string()});
    };
    const std::pair<const char*, std::function<void()>> pictures[] = {
        {"missing", [&] { std::filesystem::remove(start); }},
        {"damaged", [&] { writeFileAtomic(start, ByteView(whole.data(), whole.size() / 2)); }},
    };
    for (const auto& [name, spoil] : pictures) {
        SCOPED_TRACE(name);
        spoil();
        // The box is not answered; the window closes itself once drawn (four refreshes later).
        // Before, the tick that opened the box went on drawing into the deleted view: "pure
        // virtual method called" and SIGABRT, or SIGSEGV, in about half the runs.
        for (int i = 0; i < 3; ++i) {
            ChildProcess drawn = run({"--picture", (session.dir() / "spoiled.png").string()});
            const auto status = drawn.wait(60s);
            ASSERT_TRUE(status);
            EXPECT_EQ(*status, 0) << readText(err);
            EXPECT_NE(readText(err).find("start.grap"), std::string::npos) << readText(err);
        }
        // SIGTERM while the box is shown.
        for (int i = 0; i < 3; ++i) {
            std::filesystem::remove(err);
            ChildProcess turvel = run({});
            ASSERT_TRUE(ipctest::waitFor([&] { return readText(err).find("start.grap") != std::string::npos; }, 30s))
                << readText(err);
            std::this_thread::sleep_for(500ms); // the box opens from the event loop after the tick
            EXPECT_TRUE(turvel.running());
            EXPECT_EQ(turvel.terminate(10s), 0) << readText(err);
        }
    }
}

TEST_F(TurvelProgram, ASigtermDuringTheLaunchersBoxEndsItWithStatusOne)
{
    registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
        ->set("bIgnivoRun", std::string("N"));
    ChildProcess turvel =
        ChildProcess::start(binary("Turvel"), {}, {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + home.string()});
    // The stop is taken before the box opens (the box, which nobody answers, then ends with it).
    EXPECT_TRUE(ipctest::waitForSignalHandler(turvel.pid(), SIGTERM, 30s));
    EXPECT_TRUE(turvel.signal(SIGTERM));
    const auto status = turvel.wait(10s);
    if (!status)
        turvel.terminate(1s);
    EXPECT_EQ(status, 1);
}

// A stop at any moment, from the first statement on, ends it in order (status 0, or 1 during a
// start-up box), never by the signal: also a second one 10 ms after the first, during its teardown.
TEST_F(TurvelProgram, AStopAtAnyMomentEndsItInOrder)
{
    const std::string frameClass(station::kMainWindowClass);
    for (const ipctest::StopMoment& moment : ipctest::stopMoments()) {
        SCOPED_TRACE(moment.name);
        const std::optional<int> status = ipctest::stopAt(
            moment,
            [&] {
                return ChildProcess::start(binary("Turvel"), {},
                                           {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + home.string()});
            },
            [&] { return ipc::findProgramWindow("Turvel") == frameClass; });
        ASSERT_TRUE(status);
        EXPECT_TRUE(*status == 0 || *status == 1) << *status;
    }
}

} // namespace
