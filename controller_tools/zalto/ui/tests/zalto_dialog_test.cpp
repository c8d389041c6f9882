// The manager's dialog offscreen through its widgets: the buttons after the start, starting and
// stopping by clicks, Escape and the closing question, the stop request, a missing point database.
#include "controller_tools/zalto/core/station_buttons.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"
#include "controller_tools/zalto/ui/zalto_dialog.h"
#include "platform/shm/shm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

using namespace dcs::zalto;
namespace fs = std::filesystem;
using fixture::readText;
using fixture::waitForFile;

class Dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        prefix = "zalto_ui_" + std::to_string(::getpid()) + "_";
        ::setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
        fixture::writeStandInController(home.path());
        fixture::writePointDatabase(project.path() / "Project/DataBase/Rdb_e.rdb", {1, 2, 51});
        ManagerOptions options;
        options.controllerProgram = home.path() / "test";
        // A pause the manager asks for returns at once, so the tests do not spend time in it.
        options.pause = [](std::chrono::milliseconds) {};
        options.stopGrace = std::chrono::seconds(30);
        dialog = std::make_unique<ZaltoDialog>(log, options);
    }
    // The order matters: the controllers are stopped through the dialog, so it must still exist,
    // and the memory names are removed before the prefix they were created under is unset. The
    // Escape test, for one, ends with station 1 still running.
    void TearDown() override
    {
        for (int n = 1; n <= 49; ++n)
            if (dialog->stations().processId(n) > 0)
                dialog->stations().stopStation(n);
        dialog.reset();
        for (const char* name : {"ZALTO_SHAREMEM1", "ZALTO_SHAREMEM2", "ZALTO_SHAREMEM51"})
            dcs::SharedMemory::remove(name);
        ::unsetenv("DCS_SHM_PREFIX");
    }
    QAbstractButton* startOf(int k) const { return dialog->button(stationButtonIds(k).start); }
    QAbstractButton* stopOf(int k) const { return dialog->button(stationButtonIds(k).stop); }

    std::string prefix;
    // Two folders, so that a test can also initialize from `home`, which holds the controller
    // program but no point database.
    fixture::TempFolder home, project;
    fixture::RecordingLog log;
    std::unique_ptr<ZaltoDialog> dialog;
};

TEST_F(Dialog, StationsOfTheDatabaseGetTheirButtonsAndMemories)
{
    ASSERT_TRUE(dialog->initialize(project.path()));
    EXPECT_TRUE(log.shown().empty());
    EXPECT_EQ(dialog->windowTitle(), "Zalto");
    // 49 stations with a start and a stop button each make 98. The three buttons below the grid
    // are QPushButtons and are not counted.
    EXPECT_EQ(dialog->findChildren<QToolButton*>().size(), 98) << "no button for station 51";
    for (int k = 1; k <= 49; ++k) {
        // button() gives null for an id it does not know, so this must stop the test before the
        // pointers are used.
        ASSERT_TRUE(startOf(k) && stopOf(k)) << k;
        EXPECT_EQ(startOf(k)->isEnabled(), k == 1 || k == 2) << k;
        EXPECT_FALSE(stopOf(k)->isEnabled()) << k;
    }
    // Ids written out as numbers: startOf() and stopOf() go through stationButtonIds() and would
    // follow a changed numbering without failing.
    EXPECT_EQ(dialog->button(1046), stopOf(12));
    EXPECT_EQ(dialog->button(1041), startOf(10));
    EXPECT_EQ(dialog->button(1112)->text(), QString::fromUtf8("全  启"));
    EXPECT_EQ(dialog->button(1113)->text(), QString::fromUtf8("全  关"));
    EXPECT_EQ(dialog->button(1)->text(), QString::fromUtf8("退  出"));
    // Station 51 has no button but still gets its memory, because the memories are made from the
    // whole station list and not from the grid.
    for (const char* name : {"ZALTO_SHAREMEM1", "ZALTO_SHAREMEM2", "ZALTO_SHAREMEM51"}) {
        auto m = dcs::SharedMemory::open(name, 0, dcs::SharedMemory::Access::ReadOnly);
        EXPECT_EQ(m.size(), 4000u) << name;
        EXPECT_EQ(std::vector<std::uint8_t>(m.data(), m.data() + 8), std::vector<std::uint8_t>(8, 0)) << name;
    }
}

TEST_F(Dialog, ClicksStartAndStopAStation)
{
    ASSERT_TRUE(dialog->initialize(project.path()));
    dialog->show();
    QTest::mouseClick(startOf(2), Qt::LeftButton);
    // The click returns once the start command has run; the file shows that the controller itself
    // has come up before it is told to stop.
    ASSERT_TRUE(waitForFile(home.path() / "pid_2"));
    EXPECT_EQ(readText(home.path() / "started_2"), "test  2\n");
    EXPECT_FALSE(startOf(2)->isEnabled());
    EXPECT_TRUE(stopOf(2)->isEnabled());
    QTest::mouseClick(stopOf(2), Qt::LeftButton);
    ASSERT_TRUE(waitForFile(home.path() / "stopped_2"));
    EXPECT_EQ(readText(home.path() / "stopped_2"), "stopped\n");
    EXPECT_TRUE(startOf(2)->isEnabled());
    EXPECT_FALSE(stopOf(2)->isEnabled());

    // Enter runs the default button "全  启": the present stations 1 and 2 start.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(waitForFile(home.path() / "pid_1"));
    EXPECT_TRUE(dialog->stations().running(1));
    EXPECT_TRUE(dialog->stations().running(2));
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(Dialog, EscapeEndsAtOnceClosingAsksAndStops)
{
    ASSERT_TRUE(dialog->initialize(project.path()));
    dialog->show();
    QTest::mouseClick(startOf(1), Qt::LeftButton);
    ASSERT_TRUE(waitForFile(home.path() / "pid_1"));

    // "退  出" with Cancel on the question: the dialog stays, the controller runs.
    log.answer = dcs::Answer::Cancel;
    QTest::mouseClick(dialog->button(1), Qt::LeftButton);
    // The exit button only posts its close request, so the question is not asked until the event
    // loop has run.
    QApplication::processEvents();
    ASSERT_EQ(log.asked().size(), 1u);
    EXPECT_EQ(log.asked()[0].text, "确定退出？该操作将关闭所有已运行的DPU?");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->stations().running(1));

    // Escape: no question, the controller keeps running.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Still the one question from the cancelled exit: Escape added none.
    EXPECT_EQ(log.asked().size(), 1u);
    EXPECT_FALSE(fs::exists(home.path() / "stopped_1"));
    EXPECT_TRUE(dialog->stations().running(1));
}

TEST_F(Dialog, ClosingWithOkStopsTheRunningStations)
{
    ASSERT_TRUE(dialog->initialize(project.path()));
    dialog->show();
    QTest::mouseClick(startOf(1), Qt::LeftButton);
    ASSERT_TRUE(waitForFile(home.path() / "pid_1"));
    log.answer = dcs::Answer::Ok;
    // close() delivers the close event directly, so no event processing is needed here. The file
    // is read below without waiting, which requires the controller to have finished its stop by
    // the time close() returns.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(readText(home.path() / "stopped_1"), "stopped\n");
    EXPECT_FALSE(dialog->stations().running(1));
}

TEST_F(Dialog, StopRequestStopsTheStartedStationsWithoutAQuestion)
{
    ASSERT_TRUE(dialog->initialize(project.path()));
    dialog->show();
    QTest::mouseClick(startOf(1), Qt::LeftButton);
    QTest::mouseClick(startOf(2), Qt::LeftButton);
    ASSERT_TRUE(waitForFile(home.path() / "pid_1"));
    ASSERT_TRUE(waitForFile(home.path() / "pid_2"));
    // Called directly, as a stop signal's handler would; the stations must be stopped when it
    // returns.
    dialog->closeOnStopRequest();
    EXPECT_TRUE(log.asked().empty());
    EXPECT_FALSE(dialog->isVisible());
    for (int n : {1, 2}) {
        EXPECT_EQ(readText(home.path() / ("stopped_" + std::to_string(n))), "stopped\n") << n;
        EXPECT_FALSE(dialog->stations().running(n)) << n;
    }
    // A request still on its way starts nothing once the manager is ending.
    dialog->stations().startStation(2);
    EXPECT_FALSE(dialog->stations().running(2));
    // The refused start is silent too: it leaves no message in the log.
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(Dialog, MissingDatabaseShowsItsMessageAndLeavesEveryButtonEnabled)
{
    // `home` has no Project folder, so the station list cannot be opened and the message is the
    // bare text, with no error detail on a second line.
    EXPECT_FALSE(dialog->initialize(home.path()));
    EXPECT_EQ(log.shownTexts(), (std::vector<std::string>{"打不开"}));
    for (int k = 1; k <= 49; ++k) {
        EXPECT_TRUE(startOf(k)->isEnabled()) << k;
        EXPECT_TRUE(stopOf(k)->isEnabled()) << k;
    }
    // initialize() returns before it creates any memory, so not even station 1 has one.
    EXPECT_FALSE(dcs::SharedMemory::exists("ZALTO_SHAREMEM1"));
    // Any station can still be started by hand.
    QTest::mouseClick(startOf(20), Qt::LeftButton);
    EXPECT_TRUE(waitForFile(home.path() / "pid_20"));
}

} // namespace
