// Probex's model on the sample plant: both controller processes, the launcher stand-in and the
// live-value writer running, Probex started in this process: stations 1 and 2 come online and their
// units turn green in the overview, and station 2 falls silent and its unit turns red once its
// controller stops.
#include "diagnosis/ui/probex_app.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace dcs;
using namespace dcs::diagnosis;
using namespace std::chrono_literals;

namespace {

TEST(ProbexOnThePlant, StationsComeOnlineAndFallSilent)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"live_value_writer", "Ignivo"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    plant.startProgram("Ignivo");
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 30s));

    StreamLog boxes, lines;
    CProbexApp probex(boxes, lines);
    probex.SetProgramFolder(plant.home());
    ASSERT_TRUE(probex.InitInstance());
    const ProbexModel& model = probex.Model();
    ASSERT_EQ(model.StationNumbers(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(model.Station(1).Online, 0);

    const auto started = std::chrono::steady_clock::now();
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    // Five seconds on a quiet machine; the bound is generous for a busy one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Station(1).Online == 1 && model.Station(2).Online == 1; }, 60000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("stations 1 and 2 online %lld ms after their start\n", static_cast<long long>(took.count()));
    EXPECT_EQ(model.Station(2).MasterState, 2);
    EXPECT_EQ(model.Station(2).CanA, 1);
    EXPECT_EQ(model.Station(2).LinkState, 1);
    CProbexView& view = *probex.MainFrame()->View();
    view.OnTimer();
    EXPECT_EQ(model.StationCopies()[1].Online, 1);
    const auto unitColour = [&](int slot) { return QColor(view.CurrentPicture().pixel(58 + 200 * slot + 20, 130)); };
    EXPECT_EQ(unitColour(0), QColor(0, 128, 0));
    EXPECT_EQ(unitColour(1), QColor(0, 128, 0));

    plant.stopStation(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Station(2).Online == 0; }, 60000));
    EXPECT_EQ(model.Station(2).MasterState, -1);
    EXPECT_EQ(model.Station(1).Online, 1);
    view.OnTimer();
    EXPECT_EQ(model.Station(2).CanA, 0);
    EXPECT_EQ(model.Station(2).CanB, 0);
    EXPECT_EQ(unitColour(1), QColor(255, 0, 0));
    EXPECT_EQ(unitColour(0), QColor(0, 128, 0));
}

} // namespace
