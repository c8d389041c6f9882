// The picture view with real programs beside it: "报警确认" tells the running alarm-program
// stand-in every time (and sets every flag), and the six start commands of menu 132 start the
// stub programs of a test program folder, the self check maximised.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ui/programs.h"
#include "station/pelmonb/navigation/view_command_rules.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "sample_plant/stub_programs/stub_programs.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

using test::PelmonViewFixture;

TEST(PelmonViewNavigationPrograms, AcknowledgeAllTellsTheRunningAlarmProgramEachTime)
{
    ipctest::ScratchSession session;
    PelmonViewFixture f;
    f.WritePicture("a.grap", {});
    CPelmonBView& view = f.Open("a.grap");

    QProcess alarm;
    alarm.start(QString(DCS_BIN_DIR) + "/Alarm", {});
    QString output;
    // Reads are added to one growing text, because readAllStandardOutput hands out each byte only
    // once; counting over the whole text finds a line even when it arrives in two pieces.
    const auto saw = [&](const QString& text, int times) {
        return QTest::qWaitFor(
            [&] {
                output += QString::fromUtf8(alarm.readAllStandardOutput());
                return output.count(text) >= times;
            },
            10000);
    };
    // The program must report itself up before the first message is posted, or that message could
    // go out with nobody there to receive it.
    ASSERT_TRUE(saw("Alarm runs", 1)) << output.toStdString();

    for (int time = 1; time <= 2; ++time) {
        // The flags go back to 0 in each round, so a 1 seen afterwards was set by this round's
        // message.
        for (auto& p : f.station.state.points.Of(PointKind::TC))
            p.live.alarmAcknowledged = 0;
        view.PostShowPicture("报警确认");
        QApplication::processEvents();
        for (const auto& p : f.station.state.points.Of(PointKind::TC))
            EXPECT_EQ(p.live.alarmAcknowledged, 1);
        // The count covers both rounds: round 2 needs the text twice, so the line left over from
        // round 1 cannot satisfy it.
        EXPECT_TRUE(saw("AlarmManu 0 6\n", time)) << "time " << time << ": " << output.toStdString();
    }
    alarm.terminate();
    EXPECT_TRUE(alarm.waitForFinished(10000));
}

TEST(PelmonViewNavigationPrograms, TheSixMenuItemsStartTheirProgramsFromTheProgramFolder)
{
    ipctest::ProjectHome home;
    // The view asks for "Database.exe" and "dovo.exe", so these names, without the suffix and with
    // other capitals, also exercise how a wished name is matched to a file in the folder.
    const std::vector<std::string> names{"Ignivo", "Alarm", "Probex", "Trend", "DataBase", "Dovo"};
    stubtest::StubPrograms stubs(home.path(), names);
    const dcs::ui::ScopedProgramsFolder beside(home.path());
    PelmonViewFixture f;
    f.shell.programFolder = home.path();
    f.WritePicture("a.grap", {});
    CPelmonBView& view = f.Open("a.grap");
    for (PopupCommand c : {PopupCommand::StartLauncher, PopupCommand::StartAlarm, PopupCommand::StartDiagnosis,
                           PopupCommand::StartTrend, PopupCommand::StartDatabase, PopupCommand::StartDiagramEditor})
        view.OnCommand(static_cast<int>(c));
    for (const std::string& name : names) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stubs.starts(name).empty(); }, 10000)) << name;
        const auto starts = stubs.starts(name);
        // Exactly one start is required before starts[0] is read below.
        ASSERT_EQ(starts.size(), 1u) << name;
        EXPECT_EQ(starts[0].maximised, name == "Probex") << name;
        EXPECT_EQ(starts[0].argv.size(), 1u) << name << ": no arguments";
        // Both paths are resolved first, so a temporary folder reached through a symbolic link
        // still compares equal.
        EXPECT_EQ(std::filesystem::canonical(starts[0].workingFolder), std::filesystem::canonical(home.path())) << name;
    }
    EXPECT_TRUE(f.boxes.lines.empty());
}

} // namespace
} // namespace dcs::station::pelmonb
