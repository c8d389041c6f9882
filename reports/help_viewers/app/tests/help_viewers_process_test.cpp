// The help viewers as programs: a second start of each ends at once and leaves the first running
// and hidden; SIGTERM ends the first.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

TEST(HelpViewerPrograms, SecondStartLeavesOneHiddenInstance)
{
    ipctest::ScratchSession session;
    const std::filesystem::path bin = std::getenv("DCS_BIN");
    // The viewers run from a folder of their own, beside the page the running Vorbel opens when the
    // second start activates it ("HelpID" unset: topic 0).
    const std::filesystem::path programs = session.dir() / "bin";
    const std::filesystem::path help = programs / "KR7700系统数据库组态软件帮助.chm";
    std::filesystem::create_directories(help);
    std::ofstream(help / "欢迎使用系统数据库组态软件.htm") << "<html><body>welcome</body></html>";
    const std::string home = "DCS_HOME=" + session.dir().string();
    for (const auto& [program, windowClass] : {std::pair{"TabuloHelp", "TabuloHelpMainFrame"}, std::pair{"Vorbel", "VorbelMainFrame"}}) {
        SCOPED_TRACE(program);
        const std::string copy = ipctest::programCopy(bin / program, programs).string();
        ChildProcess first = ChildProcess::start(copy, {}, {"QT_QPA_PLATFORM=offscreen", home});
        ASSERT_TRUE(ipctest::waitFor([cls = windowClass] { return ipc::windowExists(cls); }, 30s));
        ChildProcess second = ChildProcess::start(copy, {}, {"QT_QPA_PLATFORM=offscreen", home});
        EXPECT_EQ(second.wait(30s), 0);
        EXPECT_TRUE(first.running());
        EXPECT_TRUE(ipc::windowExists(windowClass));
        EXPECT_TRUE(first.signal(SIGTERM));
        EXPECT_EQ(first.wait(30s), 0);
        EXPECT_FALSE(ipc::windowExists(windowClass));
    }
}

} // namespace
