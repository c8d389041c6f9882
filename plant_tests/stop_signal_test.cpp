// The stop signals of the programs. Programs left running under nohup: each started with SIGHUP
// ignored, as nohup starts it, goes on at its work through a hangup (the terminal it was started
// from closed), and SIGTERM still ends it in order. Quenda without windows keeps recording; the
// operator stations Turvel and PelmonB keep their windows. The headless programs started without
// nohup: a hangup ends each as SIGTERM does, in order, with what it published withdrawn. A program
// started in a script's background (SIGINT ignored) leaves SIGINT ignored.
#include "controller/publish/station_memory.h"
#include "history/app/testing/quenda_process.h"
#include "platform/bytes/bytes.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/process/stop_signals.h"
#include "platform/process/testing/ignored_at_start.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"
#include "sample_plant/testing/sample_plant_processes.h"
#include "simulator/host/simulator_memory.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/app/testing/pelmonb_program_folder.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/turvel_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

std::string binary(const char* name) { return (std::filesystem::path(std::getenv("DCS_BIN")) / name).string(); }

// What the kernel does with `signal` for process `pid` now: "ignored" when it throws it away, else
// what keeps it ("caught", "held", "waiting").
std::string signalState(pid_t pid, int signal)
{
    std::string state;
    for (const auto& [field, word] : {std::pair{"SigCgt:", "caught "}, {"SigBlk:", "held "}, {"ShdPnd:", "waiting "}})
        if (ipctest::inSignalMask(pid, field, signal))
            state += word;
    if (state.empty() && ipctest::inSignalMask(pid, "SigIgn:", signal))
        return "ignored";
    return state.empty() ? "at its default action" : state;
}

// Sends `signal` to `program` and waits for its end: its exit status, or nothing when it did not
// end (it is then ended by force).
std::optional<int> statusAfter(ChildProcess& program, int signal)
{
    if (!program.signal(signal))
        return std::nullopt;
    const auto status = program.wait(30s);
    if (!status)
        program.terminate(1s);
    return status;
}

// A row of a table of programs: its name and the scene it runs in.
template <class SceneKind>
struct ProgramCase {
    const char* name;
    std::function<std::unique_ptr<SceneKind>()> scene;
};

template <class SceneKind>
void PrintTo(const ProgramCase<SceneKind>& c, std::ostream* os)
{
    *os << c.name;
}

template <class SceneKind>
std::string caseName(const ::testing::TestParamInfo<ProgramCase<SceneKind>>& info)
{
    return info.param.name;
}

// A program in the project it needs, started with SIGHUP ignored.
class Scene {
public:
    virtual ~Scene() = default;
    virtual ChildProcess start() = 0;
    // It does its work: anew from the call on, once its start-up is over. False as soon as it has
    // ended.
    virtual bool working(ChildProcess& program) = 0;
};

// Quenda records the values written into the live-value area.
class QuendaScene : public Scene {
public:
    ChildProcess start() override
    {
        m_project.setValues(m_value, 0.0f);
        return m_project.start({}, SIGHUP);
    }
    bool working(ChildProcess& program) override
    {
        m_value += 1.0f;
        m_project.setValues(m_value, 0.0f);
        const auto recorded = [&] { return history::testing::recordedValue(m_project.folders(), history::testing::kPointA) == m_value; };
        return ipctest::waitFor([&] { return recorded() || !program.running(); }, 30s) && recorded();
    }

private:
    history::testing::QuendaProject m_project;
    float m_value = 1.0f;
};

// A window program has its window up and its orderly stop in place.
class WindowScene : public Scene {
public:
    WindowScene(std::string program, std::string windowOwner) : m_program(std::move(program)), m_owner(std::move(windowOwner)) {}
    ~WindowScene() override
    {
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        SharedMemory::remove(protocol::kNetworkStateAreaName);
    }
    ChildProcess start() override
    {
        return processtest::startIgnoring(SIGHUP, binary(m_program.c_str()), {},
                                          {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + m_home.string()});
    }
    bool working(ChildProcess& program) override
    {
        const auto up = [&] {
            return ipc::findProgramWindow(m_owner).has_value() && ipctest::inSignalMask(program.pid(), "SigCgt:", SIGTERM);
        };
        return ipctest::waitFor([&] { return up() || !program.running(); }, 30s) && up() && program.running();
    }

protected:
    ipctest::ScratchSession m_session;
    const std::filesystem::path m_home = m_session.dir() / "home";

private:
    std::string m_program;
    std::string m_owner;
};

// Turvel on an empty start picture, the launcher running.
class TurvelScene : public WindowScene {
public:
    TurvelScene() : WindowScene("Turvel", std::string(station::kAppName)) { station::test::WriteTurvelProject(m_home, {}); }

private:
    ipctest::RunningLauncher m_launcher;
};

// PelmonB on two empty pictures.
class PelmonBScene : public WindowScene {
public:
    PelmonBScene() : WindowScene("PelmonB", station::pelmonb::kApplicationName)
    {
        station::pelmonb::test::WriteProgramFolder(m_home);
    }
};

const ProgramCase<Scene> kCases[] = {
    {"QuendaHeadless", [] { return std::make_unique<QuendaScene>(); }},
    {"Turvel", [] { return std::make_unique<TurvelScene>(); }},
    {"PelmonB", [] { return std::make_unique<PelmonBScene>(); }},
};

class StartedUnderNohup : public ::testing::TestWithParam<ProgramCase<Scene>> {};

TEST_P(StartedUnderNohup, AHangupLeavesItWorkingAndSigtermEndsItInOrder)
{
    const std::unique_ptr<Scene> scene = GetParam().scene();
    ChildProcess program = scene->start();
    ASSERT_TRUE(scene->working(program)) << "started and at work";

    ASSERT_TRUE(program.signal(SIGHUP));
    EXPECT_EQ(signalState(program.pid(), SIGHUP), "ignored");
    EXPECT_TRUE(scene->working(program)) << "still at work after the hangup";

    EXPECT_EQ(statusAfter(program, SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, StartedUnderNohup, ::testing::ValuesIn(kCases), caseName<Scene>);

// A headless program started as from a terminal, in a scratch session of its own (its registry,
// window sockets and shared-memory names).
class HeadlessScene {
public:
    virtual ~HeadlessScene() = default;
    virtual ChildProcess start() = 0;
    // It has published what its orderly end withdraws.
    virtual bool atWork() = 0;
    // What it left behind that its orderly end clears; empty when nothing.
    virtual std::string leftBehind() = 0;

protected:
    ipctest::ScratchSession m_session;
};

// The window socket of `className` is still there.
std::string windowLeft(const char* className)
{
    return std::filesystem::exists(ipc::windowSocketPath(className)) ? std::string("its window socket; ") : "";
}

// The controller process of the sample plant's station 1, whose NETAO publishes a value in its
// station area; its trace (the counts of what it loaded) goes to a file.
class ControllerScene : public HeadlessScene {
public:
    ControllerScene() { m_plant.writeProject(); }
    ChildProcess start() override
    {
        return ipctest::startWithStdout(binary("test"), {"1"}, m_trace, m_plant.environment());
    }
    bool atWork() override
    {
        const auto c = counts();
        return c && c->first > 0;
    }
    std::string leftBehind() override
    {
        std::string left;
        if (const auto c = counts(); !c || *c != std::pair{0, 0})
            left += "its station area's values (counts not 0); ";
        if (ipctest::fileText(m_trace).find("Total ") == std::string::npos)
            left += "its trace unwritten: \"" + ipctest::fileText(m_trace) + "\"; ";
        return left;
    }

private:
    // The counts of NETAO and NETDO values in the station area.
    static std::optional<std::pair<std::int32_t, std::int32_t>> counts()
    {
        const std::string name = controller::stationMemoryName(1);
        if (!SharedMemory::exists(name))
            return std::nullopt;
        const SharedMemory area = SharedMemory::open(name, controller::kStationMemorySize, SharedMemory::Access::ReadOnly);
        return std::pair{loadLE<std::int32_t>(area.data()), loadLE<std::int32_t>(area.data() + 4)};
    }

    sampletest::SamplePlantProcesses m_plant;
    const std::filesystem::path m_trace = m_session.dir() / "trace.txt";
};

// The live-value writer beside the controller of station 1.
class WriterScene : public HeadlessScene {
public:
    WriterScene()
    {
        if (m_plant.writeProject())
            m_plant.startStation(1);
    }
    ChildProcess start() override { return ChildProcess::start(binary("live_value_writer"), {}, m_plant.environment()); }
    bool atWork() override { return onlineStations() == "1 "; }
    std::string leftBehind() override
    {
        const std::string online = onlineStations();
        return online.empty() ? "" : "stations shown online: " + online;
    }

private:
    // The stations "NSShareMapping" shows online, each followed by a blank.
    static std::string onlineStations()
    {
        if (!SharedMemory::exists(protocol::kNetworkStateAreaName))
            return "(no area)";
        const SharedMemory area = SharedMemory::open(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize,
                                                     SharedMemory::Access::ReadOnly);
        std::string online;
        protocol::NetworkStateWalk walk(ByteView(area.data(), area.size()));
        while (const auto block = walk.next())
            if (block->online == 1)
                online += std::to_string(block->station) + " ";
        return online;
    }

    sampletest::SamplePlantProcesses m_plant;
};

// The simulator host stand-in publishing the areas of instance 1.
class SimhostScene : public HeadlessScene {
public:
    ChildProcess start() override
    {
        const auto points = m_session.dir() / "points.txt";
        std::ofstream(points) << "A FW_FLOW\nD PUMP_RUN\n";
        return ChildProcess::start(binary("simhost"), {"run", points.string()});
    }
    bool atWork() override { return areasThere() == simulator::SimulatorMemory::kBaseNames.size(); }
    std::string leftBehind() override
    {
        const std::size_t there = areasThere();
        return there == 0 ? "" : std::to_string(there) + " of its areas";
    }

private:
    static std::size_t areasThere()
    {
        return static_cast<std::size_t>(std::count_if(
            simulator::SimulatorMemory::kBaseNames.begin(), simulator::SimulatorMemory::kBaseNames.end(),
            [](const char* base) { return SharedMemory::exists(base + std::string("1")); }));
    }
};

// The launcher stand-in with "bIgnivoRun" published.
class IgnivoScene : public HeadlessScene {
public:
    ChildProcess start() override { return ChildProcess::start(binary("Ignivo"), {}); }
    bool atWork() override { return ipc::checkLauncher().state == ipc::LauncherState::Running && run() == "Y"; }
    std::string leftBehind() override
    {
        return (run() == "N" ? "" : "bIgnivoRun at " + run() + "; ") + windowLeft("Ignivo");
    }

private:
    static std::string run()
    {
        const auto key = registry::Key::open(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
        return key ? key->string("bIgnivoRun").value_or("(none)") : "(no key)";
    }
};

// The alarm stand-in holding its window class.
class AlarmScene : public HeadlessScene {
public:
    ChildProcess start() override { return ChildProcess::start(binary("Alarm"), {}); }
    bool atWork() override { return ipc::windowExists("AlarmFrame"); }
    std::string leftBehind() override { return windowLeft("AlarmFrame"); }
};

// The turbine-control slave stand-in serving on its pseudo-terminal, whose name it has printed.
class TurbineSlaveScene : public HeadlessScene {
public:
    ChildProcess start() override { return ipctest::startWithStdout(binary("turbine_slave"), {}, m_out, {}); }
    bool atWork() override { return ipctest::fileText(m_out).starts_with("/dev/"); }
    std::string leftBehind() override { return ""; }

private:
    const std::filesystem::path m_out = m_session.dir() / "out.txt";
};

const ProgramCase<HeadlessScene> kHeadless[] = {
    {"ControllerTest", [] { return std::make_unique<ControllerScene>(); }},
    {"LiveValueWriter", [] { return std::make_unique<WriterScene>(); }},
    {"Simhost", [] { return std::make_unique<SimhostScene>(); }},
    {"Ignivo", [] { return std::make_unique<IgnivoScene>(); }},
    {"Alarm", [] { return std::make_unique<AlarmScene>(); }},
    {"TurbineSlave", [] { return std::make_unique<TurbineSlaveScene>(); }},
};

class HungUp : public ::testing::TestWithParam<ProgramCase<HeadlessScene>> {};

TEST_P(HungUp, EndsItInOrderAsSigtermDoes)
{
    if (ignoredAtStart(SIGHUP))
        GTEST_SKIP() << "this test was started with SIGHUP ignored, and so are the programs it starts";
    const std::unique_ptr<HeadlessScene> scene = GetParam().scene();
    ChildProcess program = scene->start();
    const bool atWork = ipctest::waitFor([&] { return scene->atWork() || !program.running(); }, 30s) && scene->atWork();
    if (!atWork)
        program.terminate(1s);
    ASSERT_TRUE(atWork) << "started and at work";

    EXPECT_EQ(statusAfter(program, SIGHUP), 0) << "as on SIGTERM; 129 is the end by the signal";
    EXPECT_EQ(scene->leftBehind(), "");
}

INSTANTIATE_TEST_SUITE_P(HeadlessPrograms, HungUp, ::testing::ValuesIn(kHeadless), caseName<HeadlessScene>);

// Started in a script's background (SIGINT ignored, so that the terminal's interrupt leaves it
// running), the turbine-control slave stand-in leaves SIGINT ignored; SIGTERM ends it.
TEST(TurbineSlave, ASigintIgnoredAtItsStartStaysIgnored)
{
    ipctest::ScratchSession session;
    const auto out = session.dir() / "out.txt";
    // Its standard output into `out` through a shell that runs it in its own process.
    ChildProcess slave = processtest::startIgnoring(
        SIGINT, "/bin/sh", {"-c", "exec \"$0\" >\"$1\"", binary("turbine_slave"), out.string()});
    const auto serving = [&] { return ipctest::fileText(out).starts_with("/dev/"); };
    EXPECT_TRUE(ipctest::waitFor([&] { return serving() || !slave.running(); }, 30s) && serving())
        << "its pseudo-terminal's name printed";
    EXPECT_EQ(signalState(slave.pid(), SIGINT), "ignored");
    EXPECT_EQ(statusAfter(slave, SIGTERM), 0);
}

} // namespace
