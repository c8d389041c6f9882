// VELDIX_COM_W8DCS started as a program, with DCS_HOME set to a data folder that holds the station
// database and the point table but not the simulator interface library: it loads the library beside
// its executable, or the one $ZEMFI_LIBRARY names, and ends at its start without either, saying so
// once. No run leaves the lock file of its window class in the runtime folder.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/process/process.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace dcs::veldix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readText(const fs::path& file)
{
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lock files of window classes in a folder (the fixed named locks, one file a name for every
// run, are not looked at).
std::vector<std::string> windowLockFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().ends_with(".window.lock"))
            names.push_back(e.path().filename().string());
    return names;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(VeldixStartUp, LoadsTheLibraryBesideTheProgramOrTheOneTheSettingNames)
{
    const fs::path bin = std::getenv("DCS_BIN");
    for (const char* part : {"VELDIX_COM_W8DCS", "zemfi.so"})
        if (!fs::exists(bin / part))
            GTEST_SKIP() << part << " is not built";
    ipctest::ScratchSession session;
    testing::ProgramFolder data;
    data.writeDatabase(testing::testDatabase());
    data.write("MMI.LST", "AO,S_AI,AI_A,11\r\nAI,S_AO,AO_X,13\r\n");
    data.write("Zalto.txt", "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n");
    // The library named by the setting lies in a folder of its own.
    const fs::path named = ipctest::programCopy(bin / "zemfi.so", session.dir() / "library");

    const struct {
        const char* name;
        bool beside;       // zemfi.so beside the program
        std::string setting;
        int status;
    } cases[] = {
        {"beside", true, "", 0},
        {"named", false, named.string(), 0},
        {"neither", false, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path programs = session.dir() / c.name;
        const fs::path program = ipctest::programCopy(bin / "VELDIX_COM_W8DCS", programs);
        if (c.beside)
            ipctest::programCopy(bin / "zemfi.so", programs);
        const fs::path picture = session.dir() / (std::string(c.name) + ".png");
        const fs::path errors = session.dir() / (std::string(c.name) + ".err");
        ChildProcess veldix = ChildProcess::start(
            "/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>\"$VELDIX_ERR\"", program.string(), "--picture", picture.string()},
            {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + data.root().string(), "ZEMFI_LIBRARY=" + c.setting,
             "VELDIX_ERR=" + errors.string()});
        const auto status = veldix.wait(60s);
        if (!status)
            veldix.terminate();
        EXPECT_EQ(status, std::optional<int>(c.status));
        EXPECT_EQ(fs::exists(picture), c.status == 0) << "the main window was shown";
        if (c.status != 0) {
            const std::string text = readText(errors);
            EXPECT_EQ(occurrences(text, "无法加载仿真机接口库 " + (programs / "zemfi.so").string()), 1u)
                << "the start-up error names the file beside the program, once: " << text;
        }
        EXPECT_EQ(windowLockFiles(session.dir()), std::vector<std::string>{});
    }
}

// Without the library and with a user to tell: the line in the box is said once on standard
// error, and after the stop no lock file of its window class is left in the runtime folder.
TEST(VeldixStartUp, WithoutTheLibraryTheBoxIsSaidOnceAndNoWindowLockStays)
{
    const fs::path bin = std::getenv("DCS_BIN");
    if (!fs::exists(bin / "VELDIX_COM_W8DCS"))
        GTEST_SKIP() << "VELDIX_COM_W8DCS is not built";
    ipctest::ScratchSession session;
    testing::ProgramFolder data;
    data.writeDatabase(testing::testDatabase());
    const fs::path program = ipctest::programCopy(bin / "VELDIX_COM_W8DCS", session.dir() / "programs");
    const fs::path errors = session.dir() / "errors.txt";
    ChildProcess veldix = ChildProcess::start(
        "/bin/sh", {"-c", "exec \"$0\" 2>\"$VELDIX_ERR\"", program.string()},
        {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + data.root().string(), "ZEMFI_LIBRARY=",
         "VELDIX_ERR=" + errors.string()});
    const std::string said = "无法加载仿真机接口库 " + (program.parent_path() / "zemfi.so").string();
    EXPECT_TRUE(ipctest::waitFor([&] { return readText(errors).find(said) != std::string::npos; }, 30s))
        << readText(errors);
    ASSERT_TRUE(veldix.signal(SIGTERM));
    auto status = veldix.wait(30s);
    if (!status)
        status = veldix.terminate();
    EXPECT_EQ(status, std::optional<int>(1)) << "a stop during the start-up box";
    EXPECT_EQ(occurrences(readText(errors), said), 1u) << readText(errors);
    EXPECT_EQ(windowLockFiles(session.dir()), std::vector<std::string>{});
}

} // namespace
} // namespace dcs::veldix
