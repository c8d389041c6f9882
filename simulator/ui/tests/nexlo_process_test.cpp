// The program Nexlo as a process in a temporary project, run without a user (--picture): a second
// start refuses while one runs, a main window class it cannot take is said with its reason, a project without a point database asks for one, a simulator
// instance that is not there ends the start with its message, a command-line table that does not
// exist gives a new empty table, one that exists is opened, with the simulator host stand-in
// simhost publishing the instance.
#include "platform/file/file.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/shm/shm.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/relations/relation_table.h"
#include "simulator/testing/recording_log.h"
#include "simulator/ui/nexlo_program.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path binary(const char* name) { return fs::path(std::getenv("DCS_BIN")) / name; }

std::string readText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct NexloRun {
    int status = -1;
    std::string out, err;
};

// Runs Nexlo in the project with its output and errors kept; the event loop of this process turns
// while it waits.
NexloRun runNexlo(const testing::NexloProject& project, const std::vector<std::string>& words)
{
    const fs::path out = project.home() / "nexlo.out";
    const fs::path err = project.home() / "nexlo.err";
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >\"$NEXLO_OUT\" 2>\"$NEXLO_ERR\"", binary("Nexlo").string()};
    args.insert(args.end(), words.begin(), words.end());
    auto env = project.environment();
    env.push_back("NEXLO_OUT=" + out.string());
    env.push_back("NEXLO_ERR=" + err.string());
    auto child = ChildProcess::start("/bin/sh", args, env);
    NexloRun run;
    const auto end = std::chrono::steady_clock::now() + 60s;
    std::optional<int> status;
    while (!(status = child.wait(0ms)) && std::chrono::steady_clock::now() < end)
        QTest::qWait(20);
    if (!status)
        status = child.terminate();
    run.status = *status;
    run.out = readText(out);
    run.err = readText(err);
    return run;
}

// A simulator host instance published by the stand-in from a point list.
struct Simhost {
    Simhost(const testing::NexloProject& project, int instance)
    {
        const fs::path points = project.home() / "points.txt";
        std::ofstream(points) << "A FW_FLOW\nA T_OUT\nA VALVE_POS\nD PUMP_RUN\n";
        process = ChildProcess::start(binary("simhost").string(),
                                      {"--instance", std::to_string(instance), "run", points.string()},
                                      project.environment());
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (!SharedMemory::exists("Global\\mcbsh" + std::to_string(instance)) &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
    }
    ~Simhost() { process.terminate(); }
    ChildProcess process;
};

// The options of a program started in this process: without a user, on ports of its own, with the
// project's address.
NexloOptions unattended(const testing::NexloProject& project)
{
    NexloOptions options;
    options.unattended = true;
    options.ports.exchange.receive = 0;
    options.ports.stations = {0, 0};
    options.ports.replies = 0;
    options.addressSource = project.hooks().addressSource;
    return options;
}

TEST(NexloProcess, ASecondStartRefusesWhileOneRuns)
{
    testing::NexloProject project;
    testing::RecordingLog log;
    NexloProgram first(project.home(), log, unattended(project));
    ASSERT_TRUE(first.InitInstance({"1"}));

    const NexloRun second = runNexlo(project, {"--picture", (project.home() / "second.png").string(), "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("只能同时运行一个实例!"), std::string::npos) << second.err;
    EXPECT_FALSE(fs::exists(project.home() / "second.png"));
}

// The main window's class cannot be taken: a window of that class (another copy) is said as such,
// anything else with its reason; the start ends either way.
TEST(NexloProcess, AWindowClassItCannotTakeIsSaidWithItsReason)
{
    const struct {
        const char* name;
        bool classTaken;         // a window of the class answers
        std::size_t runtimeName; // the length of the name of a runtime folder of its own (0: the project's)
        const char* said;
    } cases[] = {
        {"another copy's window", true, 0, "只能同时运行一个实例!"},
        {"a socket path too long", false, 100, "is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::NexloProject project;
        std::optional<processtest::ScopedEnvironment> runtime;
        if (c.runtimeName > 0) {
            const fs::path folder = project.home() / std::string(c.runtimeName, 'r');
            fs::create_directories(folder);
            runtime.emplace("XDG_RUNTIME_DIR", folder.string());
        }
        std::optional<ipc::WindowClass> other;
        if (c.classTaken)
            other.emplace(CMainFrame::kWindowClass);
        testing::RecordingLog log;
        NexloProgram nexlo(project.home(), log, unattended(project));
        EXPECT_FALSE(nexlo.InitInstance({"1"}));
        ASSERT_EQ(log.texts().size(), 1u);
        EXPECT_NE(log.texts().front().find(c.said), std::string::npos) << log.texts().front();
        if (!c.classTaken)
            EXPECT_EQ(log.texts().front().find("只能同时运行一个实例"), std::string::npos) << log.texts().front();
    }
}

TEST(NexloProcess, RefusedStartsSayWhy)
{
    testing::NexloProject project(false);
    // No simulator instance 5.
    NexloRun run = runNexlo(project, {"--picture", (project.home() / "x.png").string(), "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("打开共享内存失败，请由QV启动该程序!"), std::string::npos) << run.err;

    // No point database in the program folder, none in the registry: one is asked for.
    project.removeDatabase();
    run = runNexlo(project, {"--picture", (project.home() / "x.png").string(), "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("请指定KR7700数据库文件所在位置!"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("打开共享内存失败"), std::string::npos) << "the database comes first";
}

TEST(NexloProcess, TheTableOfTheCommandLineOrANewOne)
{
    testing::NexloProject project(false);
    Simhost host(project, 2);

    // A table that does not exist: a new empty one.
    const fs::path picture = project.home() / "nexlo.png";
    NexloRun run = runNexlo(project, {"--picture", picture.string(), (project.home() / "missing.rst").string(), "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Nexlo: 0 relations, main window written to"), std::string::npos) << run.out;
    EXPECT_GT(fs::file_size(picture), 10000u);
    EXPECT_TRUE(fs::exists(project.home() / "Zalto.txt")) << "the address dialog taken as it opened";

    // A table that exists is opened (the check choice taken as it opens: no check).
    RelationTable table;
    const auto relate = [&table](const char* dcs, char kind, std::int32_t number, const char* sim, char type,
                                 std::int32_t index) {
        auto r = std::make_shared<CRelationshipItem>();
        r->m_strDcsName = dcs;
        r->m_cDcsKind = kind;
        r->m_nDcsNumber = number;
        r->m_cDirection = isDcsOutputKind(kind) ? kToSimulator : kToDcs;
        r->m_strSimName = sim;
        r->m_cSimType = type;
        r->m_nSimIndex = index;
        table.m_listRelation.AddTail(r);
    };
    relate("FW_FLOW", 'a', 10, "FW_FLOW", 'A', 1);
    relate("VALVE", 'A', 50, "VALVE_POS", 'A', 3);
    relate("PUMP_RUN", 'd', 40, "PUMP_RUN", 'D', 1);
    const fs::path file = project.home() / "plant.rst";
    writeFileAtomic(file, storeRelationTable(table, (project.home() / "RDB_E.rdb").string()));
    run = runNexlo(project, {"--picture", picture.string(), file.string(), "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Nexlo: 3 relations"), std::string::npos) << run.out;
}

} // namespace
} // namespace dcs::simulator
