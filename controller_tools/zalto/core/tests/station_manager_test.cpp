// The manager's process control with the stand-in controller: the command line, start-all, the
// flags that stop start-all and close-all, refused second starts, stops that signal nothing.
#include "controller_tools/zalto/core/station_manager.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <sys/wait.h>

namespace {

using namespace dcs::zalto;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using fixture::readText;
using fixture::waitForFile;

struct ButtonState {
    int station;
    bool start;
    bool stop;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// Keeps the calls in order, which shows both that the buttons swap even when the attempt fails and
// in which order the stations were handled.
struct RecordingPanel : ButtonPanel {
    void setStationButtons(int station, bool start, bool stop) override { calls.push_back({station, start, stop}); }
    std::vector<ButtonState> calls;
};

class Stations : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::writeStandInController(dir.path());
        ManagerOptions options;
        options.controllerProgram = dir.path() / "test";
        // Recording the wait instead of sleeping saves a real second per start and lets the tests
        // count the pauses.
        options.pause = [this](std::chrono::milliseconds t) { pauses.push_back(t); };
        options.stopGrace = 30000ms; // a stop returns as soon as the controller has ended
        manager = std::make_unique<StationManager>(log, panel, options);
    }
    // The process id is checked besides the flag: a station whose controller ended by itself stays
    // marked running after a failed stop but has no process left, and stopping it again would only
    // fail once more.
    void TearDown() override
    {
        // Whatever a test left running is stopped.
        for (int n = 1; n <= 49; ++n)
            if (manager->processId(n) > 0 && manager->running(n))
                manager->stopStation(n);
    }
    fs::path file(const std::string& name) const { return dir.path() / name; }
    // Counts lines, one for each start of the station's controller, so a second process would show
    // as 2.
    int startedCount(int n) const
    {
        const std::string text = readText(file("started_" + std::to_string(n)));
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    // The manager holds references to log and panel, so it is declared after them and destroyed
    // first.
    fixture::TempFolder dir;
    fixture::RecordingLog log;
    RecordingPanel panel;
    std::vector<std::chrono::milliseconds> pauses;
    std::unique_ptr<StationManager> manager;
};

TEST_F(Stations, StartRunsTheControllerWithItsCommandLineAndStopEndsIt)
{
    EXPECT_EQ(controllerArguments(7), (std::vector<std::string>{"", "7"}));
    manager->startStation(7);
    manager->startStation(49);
    // A start returns once the process is launched, before the controller has necessarily written
    // anything, so the files are read only after the pid file appears.
    ASSERT_TRUE(waitForFile(file("pid_7")));
    ASSERT_TRUE(waitForFile(file("pid_49")));
    EXPECT_EQ(readText(file("started_7")), "test  7\n");
    EXPECT_EQ(readText(file("started_49")), "test  49\n");
    EXPECT_TRUE(manager->running(7));
    EXPECT_TRUE(manager->lastStartOk());
    EXPECT_EQ(std::to_string(manager->processId(7)) + "\n", readText(file("pid_7")));

    // Taken before the stop, because a successful terminate() replaces the ChildProcess with an
    // empty one and the id is gone.
    const pid_t pid = manager->processId(7);
    manager->stopStation(7);
    EXPECT_TRUE(manager->lastStopOk());
    EXPECT_FALSE(manager->running(7));
    EXPECT_EQ(readText(file("stopped_7")), "stopped\n") << "ended on its stop signal";
    // waitpid gives -1 for a process that is no longer a child; one ended but not reaped would
    // give its pid, one still running 0.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1) << "reaped";
    EXPECT_EQ(panel.calls, (std::vector<ButtonState>{{7, false, true}, {49, false, true}, {7, true, false}}));
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(Stations, StartAllStartsPresentStationsThatDoNotRunWithTheGapAfterEach)
{
    manager->setPresent({3, 5, 51});
    EXPECT_TRUE(manager->present(3));
    EXPECT_FALSE(manager->present(4));
    EXPECT_FALSE(manager->present(51)) << "no button for 51";
    manager->startStation(3);
    manager->startAll();
    ASSERT_TRUE(waitForFile(file("pid_3")));
    ASSERT_TRUE(waitForFile(file("pid_5")));
    EXPECT_EQ(startedCount(3), 1);
    EXPECT_EQ(startedCount(5), 1);
    // Two present stations but one pause: 3 already runs and is skipped before the pause, so only
    // the start of 5 is followed by one.
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{1000ms}));
}

TEST_F(Stations, FailedStartStopsStartAllUntilAStartSucceeds)
{
    manager->setPresent({5});
    const fs::path program = file("test");
    // Without the program the start fails, which clears both the station's running flag and
    // m_lastStartOk.
    fs::rename(program, file("test.away"));
    manager->startStation(4);
    EXPECT_FALSE(manager->lastStartOk());
    EXPECT_FALSE(manager->running(4));
    EXPECT_EQ(log.shownTexts(), (std::vector<std::string>{"第4号站启动失败!"}));
    EXPECT_EQ(panel.calls.back(), (ButtonState{4, false, true})) << "buttons swapped before the attempt";

    fs::rename(file("test.away"), program);
    // The program is back, yet startAll begins with the failed result of station 4 and breaks at 5
    // before any start or pause.
    manager->startAll();
    EXPECT_FALSE(fs::exists(file("started_5")));
    EXPECT_TRUE(pauses.empty());

    // A single start does not look at the last result, and its success sets m_lastStartOk again.
    // Station 6 need not be present for this; only startAll checks that.
    manager->startStation(6);
    manager->startAll();
    EXPECT_TRUE(waitForFile(file("pid_5")));
}

// A handler passed to std::signal must be a lambda without captures, so the flag lives outside the
// test, in the type a handler may write.
volatile std::sig_atomic_t g_terminateSeen = 0;

TEST_F(Stations, StopOfANeverStartedStationSignalsNothing)
{
    // A stop that signalled pid 0 or -1 would reach this test's own process group.
    g_terminateSeen = 0;
    // Without a handler a stray SIGTERM would end the test program itself instead of failing the
    // check; the previous handler is put back below.
    auto* previous = std::signal(SIGTERM, [](int) { g_terminateSeen = 1; });
    manager->stopStation(4);
    std::this_thread::sleep_for(50ms);
    std::signal(SIGTERM, previous);
    EXPECT_EQ(g_terminateSeen, 0);
    // terminate() returns false on a pid of 0 or less before it reaches any signal, and stop()
    // records that as a failed stop although nothing was running.
    EXPECT_FALSE(manager->lastStopOk());
    EXPECT_EQ(log.shownTexts(), (std::vector<std::string>{"第4号站关闭失败!"}));
    EXPECT_EQ(panel.calls, (std::vector<ButtonState>{{4, true, false}}));
}

TEST_F(Stations, SecondStartOfARunningStationIsRefused)
{
    manager->startStation(7);
    ASSERT_TRUE(waitForFile(file("pid_7")));
    const pid_t first = manager->processId(7);
    manager->startStation(7);
    // start() finds the first process still running and returns before assigning a new
    // ChildProcess, which would lose the record of the first.
    EXPECT_EQ(manager->processId(7), first);
    EXPECT_EQ(startedCount(7), 1);
    EXPECT_EQ(log.shownTexts(), (std::vector<std::string>{"第7号站已在运行!"}));
    EXPECT_TRUE(manager->running(7));
    // A refusal leaves m_lastStartOk as it was, so it does not hold back a later startAll as a
    // failed start would.
    EXPECT_TRUE(manager->lastStartOk());

    // Once it has ended (here: stopped), a start goes ahead.
    manager->stopStation(7);
    manager->startStation(7);
    EXPECT_TRUE(waitForFile(file("stopped_7")));
    EXPECT_NE(manager->processId(7), first);
}

TEST_F(Stations, StopOfAControllerThatEndedByItselfFailsAndKeepsItMarkedRunning)
{
    fixture::writeText(file("exit_8"), "");
    manager->startStation(8);
    manager->startStation(9);
    ASSERT_TRUE(waitForFile(file("pid_8")));
    ASSERT_TRUE(waitForFile(file("pid_9")));
    const pid_t ended = manager->processId(8);
    // The controller must have ended before the stop; otherwise terminate() would find it running,
    // signal it and succeed.
    ASSERT_TRUE(fixture::waitForEnd(ended)) << "station 8's controller ends by itself";
    manager->stopStation(8);
    EXPECT_FALSE(manager->lastStopOk());
    // The zero-time wait in terminate() reaps the process and returns false, and stop() clears the
    // running flag only on success. Station 8 therefore stays marked although its process is gone.
    EXPECT_TRUE(manager->running(8));
    EXPECT_EQ(log.shownTexts(), (std::vector<std::string>{"第8号站关闭失败!"}));
    EXPECT_EQ(::waitpid(ended, nullptr, WNOHANG), -1) << "reaped, not signalled";

    // The failed stop ends a following close-all at once...
    log.answer = dcs::Answer::Ok;
    // closeAll copies m_lastStopOk on entry. It is false here, so even after OK the loop makes no
    // pass and station 9 runs on.
    manager->closeAll(StationManager::Origin::Dialog);
    EXPECT_TRUE(manager->running(9));
    EXPECT_FALSE(fs::exists(file("stopped_9")));
    // ...but not the closing of the manager.
    EXPECT_TRUE(manager->closeForExit());
    // stopStartedStations ignores the results: station 8, still marked running, fails again, and
    // the loop goes on to stop 9.
    EXPECT_FALSE(manager->running(9));
    EXPECT_TRUE(fs::exists(file("stopped_9")));
}

TEST_F(Stations, CloseAllAsksInTheDialogOnlyAndStopsInOrder)
{
    // Started as 9, then 2, so that the stops recorded below as 2, then 9 prove ascending station
    // order and not the order of starting.
    manager->startStation(9);
    manager->startStation(2);
    ASSERT_TRUE(waitForFile(file("pid_2")));
    ASSERT_TRUE(waitForFile(file("pid_9")));

    log.answer = dcs::Answer::Cancel;
    manager->closeAll(StationManager::Origin::Dialog);
    EXPECT_TRUE(manager->running(2));
    EXPECT_TRUE(manager->running(9));
    // ASSERT, because the next lines index the list of questions.
    ASSERT_EQ(log.asked().size(), 1u);
    EXPECT_EQ(log.asked()[0].text, "确定关闭所有已运行的DPU?");
    EXPECT_EQ(log.asked()[0].caption, "注意!");
    EXPECT_FALSE(manager->closeForExit()) << "Cancel keeps the manager open";
    EXPECT_EQ(log.asked()[1].text, "确定退出？该操作将关闭所有已运行的DPU?");
    EXPECT_TRUE(manager->running(2));

    panel.calls.clear();
    manager->closeAll(StationManager::Origin::Remote);
    // The two are the earlier close-all and exit questions; Origin::Remote adds none.
    EXPECT_EQ(log.asked().size(), 2u) << "a remote stop-all does not ask";
    EXPECT_EQ(panel.calls, (std::vector<ButtonState>{{2, true, false}, {9, true, false}}));
    EXPECT_FALSE(manager->running(2));
    EXPECT_FALSE(manager->running(9));

    log.answer = dcs::Answer::Ok;
    manager->closeAll(StationManager::Origin::Dialog);
    // The question comes before the loop looks for running stations, so it appears even if there
    // is nothing to stop.
    EXPECT_EQ(log.asked().size(), 3u) << "the button asks every time, also with nothing running";
    EXPECT_TRUE(log.shown().empty());
}

TEST(ControllerProgram, ProgramFolderFirstThenTheManagersOwnFolder)
{
    fixture::TempFolder home, own;
    // With no match in either folder the result is still the program folder's path, which need not
    // exist; starting it then fails with the usual message.
    EXPECT_EQ(findControllerProgram(home.path(), own.path()), home.path() / "test") << "neither has one";
    fixture::writeStandInController(own.path());
    EXPECT_EQ(findControllerProgram(home.path(), own.path()), own.path() / "test");
    fixture::writeStandInController(home.path());
    // Both folders now hold a program, and the loop returns at the first match.
    EXPECT_EQ(findControllerProgram(home.path(), own.path()), home.path() / "test");
}

} // namespace
