// Turvel as a program offscreen with the launcher stand-in: it maps the live-value areas, takes
// its class, a second start ends at once and leaves the first running, "--picture" draws the main
// window, SIGTERM ends it.
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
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

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

std::filesystem::path binary(const char* name) { return std::filesystem::path(std::getenv("DCS_BIN")) / name; }

TEST(TurvelProgram, RunsOnceDrawsItsPictureAndEndsOnSigterm)
{
    ipctest::ScratchSession session;
    ipctest::LauncherEndpoint launcher;
    registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
        ->set("bIgnivoRun", std::string("Y"));
    const std::filesystem::path home = session.dir() / "home";
    station::test::WriteTurvelProject(home, {});
    sample::WriteStationStart(home); // the sample start picture and its "conf.txt"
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
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    SharedMemory::remove(protocol::kNetworkStateAreaName);
}

} // namespace
