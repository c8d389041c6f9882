// The view's alarm and program buttons against real programs: the alarm stand-in records the
// silence and the acknowledgement it is sent, and stub programs of the program folder record how
// run-program buttons start them (by full path, the stored words as arguments, no shell, a hot
// spot's and a second-picture button's window maximised).
#include "platform/ipc/testing/scratch_session.h"
#include "platform/process/process.h"
#include "platform/ui/programs.h"
#include "station/core/alarm_program.h"
#include "station/objects/hot_spot.h"
#include "station/turvel/tests/actions_view.h"
#include "sample_plant/stub_programs/stub_programs.h"

#include "graphics/model/type_codes.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace dcs::station {
namespace {

using namespace std::chrono_literals;
namespace action = graphics::action;

// Reads the whole file as it stands at this moment. A file that does not exist yet gives an empty
// string, because the stream fails to open, so a caller can poll it before the program has written
// anything.
std::string Contents(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ViewButtonsWithPrograms, TheAlarmProgramRecordsTheSilenceAndTheAcknowledgement)
{
    ipctest::ScratchSession session;
    const auto out = session.dir() / "alarm.txt";
    const std::string alarm = std::string(std::getenv("DCS_BIN")) + "/Alarm";
    // The exec puts the alarm program in the shell's place, so this ChildProcess is the program
    // itself: the terminate at the end reaches it, and the status 0 is its own.
    ChildProcess program = ChildProcess::start("/bin/sh", {"-c", "exec '" + alarm + "' > '" + out.string() + "'"});
    ASSERT_TRUE(ipctest::waitFor([] { return FindProgramWindow(kAlarmProgram).has_value(); }, 10000ms));

    test::ActionsView v(session.dir());
    auto silence = v.Add(test::MakeButton(action::Silence, {10, 10, 90, 30}));
    auto acknowledge = v.Add(test::MakeButton(action::Acknowledge, {10, 40, 90, 60}));
    PointDatabase& db = v.station.station.state.database;
    db.listDataDI.AddTail(std::make_shared<CDataDI>());
    // Loaded after the point has been added, so that Of(PointKind::DI)[0] exists for the check of
    // its flag below.
    v.station.station.state.points.Load(db);

    v.Click(*silence);
    v.Click(*acknowledge);
    const std::string expected = "Alarm runs: window class AlarmFrame\nAlarmManu 0 5\nAlarmManu 0 6\n";
    // The whole output is compared, so the order counts: the silence gives the line ending in 5,
    // then the acknowledgement the one ending in 6. The program writes on its own time, hence the
    // wait.
    EXPECT_TRUE(ipctest::waitFor([&] { return Contents(out) == expected; }, 10000ms)) << Contents(out);
    EXPECT_EQ(v.station.station.state.points.Of(PointKind::DI)[0].live.alarmAcknowledged, 1);
    EXPECT_EQ(program.terminate(5000ms), 0);
}

TEST(ViewButtonsWithPrograms, RunProgramButtonsStartTheProgramFolderStubWithTheStoredWords)
{
    ipctest::ProjectHome home;
    stubtest::StubPrograms stubs(home.path(), {"Trend", "Dovo", "Probex"});
    const dcs::ui::ScopedProgramsFolder beside(home.path());
    test::ActionsView v(home.path());
    auto button = v.Add(test::MakeButton(action::Program, {10, 10, 90, 30}));
    // The leading backslash and ".exe" are dropped to find the stub "Trend". The quotes keep the
    // blank inside one word, and ";touch" stays joined to it, where a shell would have started a
    // second command.
    button->program = "\\Trend.exe -n \"1号 机组\";touch";
    auto hot = std::make_shared<CHot>();
    hot->typeCode = graphics::type_code::CHot;
    hot->actionKind = action::Program;
    hot->program = "Dovo.exe x";
    hot->shapeRect = hot->position = {10, 40, 90, 60};
    v.Add(hot);

    v.Click(*button);
    const auto trend = stubs.waitForStart("Trend", 10000ms);
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->argv, (std::vector<std::string>{stubs.path("Trend").string(), "-n", "1号 机组;touch"}));
    EXPECT_EQ(trend->workingFolder, home.path());
    EXPECT_FALSE(trend->maximised) << "a button's program shows its window normally";

    // A hot spot's program, and a second-picture button's, show their windows maximised.
    v.Click(*hot);
    const auto dovo = stubs.waitForStart("Dovo", 10000ms);
    ASSERT_TRUE(dovo);
    EXPECT_EQ(dovo->argv, (std::vector<std::string>{stubs.path("Dovo").string(), "x"}));
    EXPECT_TRUE(dovo->maximised);

    v.station.station.configuration.twoPictureMode = true;
    // Placed straight into the second object list below, since Add fills the first. Its x range
    // 200 to 280 keeps it clear of the two objects at 10 to 90, so a click hits one object.
    auto second = test::MakeButton(action::Program, {200, 10, 280, 30});
    second->program = "Probex 2";
    v.document.GetSecondObjectList().push_back(second);
    v.Click(*second);
    const auto probex = stubs.waitForStart("Probex", 10000ms);
    ASSERT_TRUE(probex);
    EXPECT_EQ(probex->argv, (std::vector<std::string>{stubs.path("Probex").string(), "2"}));
    EXPECT_TRUE(probex->maximised);
}

} // namespace
} // namespace dcs::station
