// Probex as a program: it runs with the launcher stand-in, takes "GetData" and "NSGetData" through
// its window class, a second start ends at once and leaves the first running, SIGTERM ends it.
#include "diagnosis/ui/probex_texts.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

std::filesystem::path binary(const char* name) { return std::filesystem::path(std::getenv("DCS_BIN")) / name; }

TEST(ProbexProgram, RunsAloneTakesItsMessagesAndEndsOnSigterm)
{
    ipctest::ScratchSession session;
    ipctest::LauncherEndpoint launcher;
    registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
        ->set("bIgnivoRun", std::string("Y"));
    PointDatabase db;
    db.networkAddress = "10.1.212.7";
    db.listNodeProp.AddTail(std::make_shared<CNodeProp>());
    db.recordCounts[0] = 1;
    savePointDatabase(db, pointDatabasePath(session.dir()));
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + session.dir().string()};

    ChildProcess probex = ChildProcess::start(binary("Probex"), {}, env);
    const std::string frameClass(diagnosis::kMainWindowClass);
    ASSERT_TRUE(ipctest::waitFor([&] { return ipc::findProgramWindow("Probex") == frameClass; }, 30s));
    // The memories are created when absent (one after the other, while the window is already up).
    ASSERT_TRUE(ipctest::waitFor([] { return SharedMemory::exists(protocol::kNetworkStateAreaName); }, 30s));
    for (const char* name : protocol::kPointAreaNames)
        EXPECT_TRUE(ipctest::waitFor([name] { return SharedMemory::exists(name); }, 30s)) << name;

    EXPECT_TRUE(ipc::postMessage(frameClass, ipc::WindowMessage{"GetData", 0, 0, {}}));
    EXPECT_TRUE(ipc::postMessage(frameClass, ipc::WindowMessage{"NSGetData", 0, 0, {}}));

    // A second start activates the first and ends without a window of its own.
    ChildProcess second = ChildProcess::start(binary("Probex"), {}, env);
    const auto status = second.wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(probex.running());
    EXPECT_EQ(ipc::findProgramWindow("Probex"), frameClass);

    EXPECT_EQ(probex.terminate(10s), 0);
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    SharedMemory::remove(protocol::kNetworkStateAreaName);
}

} // namespace
