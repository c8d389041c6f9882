// Programs left running under nohup: each started with SIGHUP ignored, as nohup starts it, goes on
// at its work through a hangup (the terminal it was started from closed), and SIGTERM still ends it
// in order. Quenda without windows keeps recording; the operator stations Turvel and PelmonB keep
// their windows.
#include "history/app/testing/quenda_process.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/process/process.h"
#include "platform/process/testing/ignored_at_start.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/app/testing/pelmonb_program_folder.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/turvel_texts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

std::string binary(const char* name) { return (std::filesystem::path(std::getenv("DCS_BIN")) / name).string(); }

// What the kernel does with a SIGHUP for process `pid` now: "ignored" when it throws it away, else
// what keeps it ("caught", "held", "waiting").
std::string hangupState(pid_t pid)
{
    std::string state;
    for (const auto& [field, word] : {std::pair{"SigCgt:", "caught "}, {"SigBlk:", "held "}, {"ShdPnd:", "waiting "}})
        if (ipctest::inSignalMask(pid, field, SIGHUP))
            state += word;
    if (state.empty() && ipctest::inSignalMask(pid, "SigIgn:", SIGHUP))
        return "ignored";
    return state.empty() ? "at its default action" : state;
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

struct HangupCase {
    const char* name;
    std::function<std::unique_ptr<Scene>()> scene;
};

void PrintTo(const HangupCase& c, std::ostream* os) { *os << c.name; }

const HangupCase kCases[] = {
    {"QuendaHeadless", [] { return std::make_unique<QuendaScene>(); }},
    {"Turvel", [] { return std::make_unique<TurvelScene>(); }},
    {"PelmonB", [] { return std::make_unique<PelmonBScene>(); }},
};

class StartedUnderNohup : public ::testing::TestWithParam<HangupCase> {};

TEST_P(StartedUnderNohup, AHangupLeavesItWorkingAndSigtermEndsItInOrder)
{
    const std::unique_ptr<Scene> scene = GetParam().scene();
    ChildProcess program = scene->start();
    ASSERT_TRUE(scene->working(program)) << "started and at work";

    ASSERT_TRUE(program.signal(SIGHUP));
    EXPECT_EQ(hangupState(program.pid()), "ignored");
    EXPECT_TRUE(scene->working(program)) << "still at work after the hangup";

    ASSERT_TRUE(program.signal(SIGTERM));
    const auto status = program.wait(30s);
    if (!status)
        program.terminate(1s);
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, StartedUnderNohup, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HangupCase>& info) { return std::string(info.param.name); });

} // namespace
