// The window programs stopped while their start-up shows a box: each started as a user would start
// it where that box comes up (the launcher not running, no point database, its port or window
// class taken), SIGTERM once the box's line is on standard error, and the status the program gives
// for a stop during its start-up. Zentoc, which shows no box at start, ends as "取消" does. And
// every window program stopped twice soon after its start ends in order, never by the signal.
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/testing/stop_moments.h"
#include "platform/ipc/window_socket.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

// What a program finds at its start, in the project folder `home` (its program folder and current
// folder).
struct Scene {
    std::filesystem::path home;
    std::vector<std::string> env;
    std::optional<TcpListener> portTaken;
    std::vector<std::filesystem::path> inTheWay;

    ~Scene()
    {
        std::error_code ec;
        for (const auto& p : inTheWay)
            std::filesystem::remove_all(p, ec);
    }
};

struct StartUp {
    const char* program;
    std::function<void(Scene&)> setUp;
    // The beginning of the box's line ("<caption>: <text>"); empty: the start-up shows no box and
    // the stop comes once the program takes it.
    const char* box;
    int status;
    // The case's name where a program has more than one.
    const char* name = nullptr;
};

std::string caseName(const StartUp& c) { return c.name ? c.name : c.program; }

void PrintTo(const StartUp& c, std::ostream* os) { *os << caseName(c); }

void nothing(Scene&) {}

// True when a line of `text` begins with `start`.
bool hasLine(const std::string& text, const std::string& start)
{
    return text.starts_with(start) || text.find("\n" + start) != std::string::npos;
}

// A plain file where the program's window class would be.
std::function<void(Scene&)> windowClassInTheWay(const char* className)
{
    return [className](Scene& s) {
        const auto path = ipc::windowSocketPath(className);
        std::ofstream(path) << "left over\n";
        s.inTheWay.push_back(path);
    };
}

const StartUp kStartUps[] = {
    {"Dorvane", nothing, "Dorvane: 请先运行Ignivo.exe程序，再运行本程序！", 1},
    {"Probex", nothing, "Probex: 请先运行Ignivo.exe程序，再运行本程序！", 1},
    {"qv_xdb", nothing, "qv_GateWay: 请先启动Kr7700 Ignivo", 1},
    {"Kalq",
     [](Scene& s) {
         // Its area cannot be had: a folder stands under its name.
         const std::filesystem::path area = "/dev/shm" + SharedMemory::objectName("DDEOName");
         std::filesystem::create_directory(area);
         s.inTheWay.push_back(area);
     },
     "Kalq: 不能建立共享内存DDEOName，风粉数据无法读取！", 1},
    {"Gateway", nothing, "警告: 不能打开系统数据库!", 1},
    {"Zalto", [](Scene& s) { s.portTaken = TcpListener::listen(6351); }, "Zalto: cannot bind TCP port 6351", 1,
     "ZaltoPortTaken"},
    // Its dialog is made, the request server runs: the stop ends it as "退  出" would, with status 1.
    {"Zalto", nothing, "Zalto: 打不开", 1, "ZaltoNoPointDatabase"},
    {"Nexlo", nothing, "Nexlo: 请指定KR7700数据库文件所在位置!", 1},
    {"VELDIX_COM_W8DCS", [](Scene& s) { s.env.push_back("ZEMFI_LIBRARY=" + (s.home / "zemfi.so").string()); },
     "VELDIX_COM_W8DCS: 无法加载仿真机接口库", 1},
    {"TabuloHelp", windowClassInTheWay("TabuloHelpMainFrame"), "TabuloHelp: TabuloHelp: cannot take its window class", 1},
    {"Vorbel", windowClassInTheWay("VorbelMainFrame"), "Vorbel: Vorbel: cannot take its window class", 1},
    {"Zentoc", nothing, "", 0},
};

class StopDuringTheStartUp : public ::testing::TestWithParam<StartUp> {};

TEST_P(StopDuringTheStartUp, EndsTheProgramInOrderWithItsStatus)
{
    const StartUp& c = GetParam();
    ipctest::ProjectHome home;
    Scene scene{home.path(), {"QT_QPA_PLATFORM=offscreen"}, std::nullopt, {}};
    c.setUp(scene);
    const auto err = home.path() / "stderr.txt";
    ChildProcess program = ipctest::startWithStderr(
        (std::filesystem::path(std::getenv("DCS_BIN")) / c.program).string(), {}, err, scene.env);

    const bool ready = *c.box == '\0' ? ipctest::waitForSignalHandler(program.pid(), SIGTERM, 60s)
                                       : ipctest::waitFor([&] { return hasLine(ipctest::fileText(err), c.box); }, 60s);
    EXPECT_TRUE(ready) << ipctest::fileText(err);
    ASSERT_TRUE(program.signal(SIGTERM));
    const auto status = program.wait(30s);
    if (!status)
        program.terminate(1s);
    EXPECT_EQ(status, c.status) << ipctest::fileText(err);
}

INSTANTIATE_TEST_SUITE_P(WindowPrograms, StopDuringTheStartUp, ::testing::ValuesIn(kStartUps),
                         [](const ::testing::TestParamInfo<StartUp>& info) { return caseName(info.param); });

// Every window program holds its stop signals from its first statement: two stops soon after its
// start, 10 ms apart, end it in order (status 0, or 1 during a start-up box), never by the signal.
// Each starts in an empty project with no launcher running.
class StopAtTheStart : public ::testing::TestWithParam<const char*> {};

TEST_P(StopAtTheStart, EndsTheProgramInOrder)
{
    ipctest::ProjectHome home;
    const auto err = home.path() / "stderr.txt";
    const std::string program = (std::filesystem::path(std::getenv("DCS_BIN")) / GetParam()).string();
    for (const auto delay : {0ms, 20ms, 100ms}) {
        SCOPED_TRACE(std::to_string(delay.count()) + " ms after the start");
        const auto start = [&] { return ipctest::startWithStderr(program, {}, err, {"QT_QPA_PLATFORM=offscreen"}); };
        const std::optional<int> status = ipctest::stopAt({"", delay, true}, start, [] { return true; });
        ASSERT_TRUE(status) << ipctest::fileText(err);
        EXPECT_TRUE(*status == 0 || *status == 1) << *status << "\n" << ipctest::fileText(err);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowPrograms, StopAtTheStart,
                         ::testing::Values("Dovo", "Graphic", "Turvel", "PelmonB", "Kalq", "Dorvane", "Tabulo", "Nexlo",
                                           "Parvek", "Quenda", "VELDIX_COM_W8DCS", "Probex", "Gateway", "Zalto",
                                           "qv_xdb", "Zentoc", "TabuloHelp", "Vorbel"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
