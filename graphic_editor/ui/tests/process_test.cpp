// Graphic as a process: a second start brings the running editor to the front and ends, without
// any launcher; SIGTERM ends a running editor, and one that is still starting.
#include "graphic_fixture.h"

#include "graphic_editor/doc/graphic_texts.h"
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"

#include <QTest>

#include <csignal>
#include <cstdlib>

namespace dcs::graphics {
namespace {

using namespace std::chrono_literals;
using test::GraphicFixture;

std::string graphic() { return (std::filesystem::path(std::getenv("DCS_BIN")) / "Graphic").string(); }

// Waits for the condition while this process's windows take their events.
bool WaitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return ipctest::waitFor(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout);
}

TEST(GraphicProcess, ASecondStartActivatesTheFirstAndEnds)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.frame().showMinimized();
    ASSERT_TRUE(WaitWithEvents([&] { return f.frame().isMinimized(); }, 5000ms));
    auto second = ChildProcess::start(graphic(), {}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<int> status;
    EXPECT_TRUE(WaitWithEvents([&] { return (status = second.wait(0ms)).has_value(); }, 15000ms));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(WaitWithEvents([&] { return !f.frame().isMinimized(); }, 5000ms))
        << "the running editor comes to the front";
    if (second.running())
        second.terminate();
}

TEST(GraphicProcess, SigtermEndsItWithoutQuestions)
{
    GraphicFixture f; // its folders, registry and runtime folder; the editor runs as a process in them
    registry::writeProfileInt(kRegistryKey, kAppName, "Tip", "StartUp", 0); // the tip shows at start
    f.project.write("Project/Graph/tips.txt", "tip\r\n");
    auto editor = ChildProcess::start(graphic(), {}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::windowExists(kMainWindowClass); }, 15000ms));
    editor.signal(SIGTERM);
    EXPECT_EQ(editor.wait(15000ms), 0) << "with or without the tip of the day open";
    EXPECT_FALSE(ipc::windowExists(kMainWindowClass));
}

// A damaged picture named on the command line is told in a message box during the start-up
// (offscreen, nobody closes it); a stop signal while the box is open ends the editor with status 1
// instead of only closing the box and starting anyway.
TEST(GraphicProcess, AStopWhileTheStartUpShowsABoxEndsItWithStatusOne)
{
    GraphicFixture f;
    const std::filesystem::path damaged = f.project.write("Project/Graph/damaged.grap", "not a picture");
    const std::filesystem::path err = damaged.parent_path() / "graphic.err";
    auto editor = ipctest::startWithStderr(graphic(), {damaged.string()}, err, {"QT_QPA_PLATFORM=offscreen"});
    // The box's line is written as it opens.
    const bool boxOpen =
        ipctest::waitFor([&] { return ipctest::fileText(err).find("Graphic: 图形文件不能读取") != std::string::npos; }, 30000ms);
    if (!boxOpen)
        editor.terminate(1000ms);
    ASSERT_TRUE(boxOpen) << ipctest::fileText(err);
    ASSERT_TRUE(editor.signal(SIGTERM));
    const auto status = editor.wait(10000ms);
    if (!status)
        editor.terminate(1000ms);
    EXPECT_EQ(status, 1) << ipctest::fileText(err);
}

} // namespace
} // namespace dcs::graphics
