// Turvel on the sample plant: both controller processes, the launcher stand-in and the live-value
// writer running, Turvel started in this process on the sample start picture. The numeric display
// of AI 1 shows the controller's value, then the value forced through the controller's command
// port, and the point's name once that controller stops.
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "platform/users/testing/user_table_bytes.h"
#include "station/objects/data.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "sample_plant/testing/sample_plant_processes.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::station;
using namespace std::chrono_literals;

namespace {

TEST(TurvelOnThePlant, ShowsTheControllersValueTheForcedValueAndThePointNameWhenItStops)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"live_value_writer", "Ignivo"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    sample::WriteStationStart(plant.home());
    writeFileAtomic(plant.home() / "Project" / "PassWord.psd", userstest::UserTableBytes({userstest::User("op", 1)}));
    ASSERT_TRUE(registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS")
                    ->set("UserName", std::string("op")));
    plant.startProgram("Ignivo");
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 30s));

    test::KeptLog boxes, lines;
    CPelmonApp turvel(boxes, lines);
    turvel.SetProgramFolder(plant.home());
    turvel.SetReceivePictures(false);
    ASSERT_TRUE(turvel.InitInstance());
    for (const Message& m : boxes.messages)
        ADD_FAILURE() << m.text;
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");

    // The first numeric display of the start picture: AI 1 (LAB10CP001) of station 1.
    CPelmonDoc& doc = turvel.MainFrame()->Document();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !doc.GetObjectList().empty(); }, 30000));
    CData* pressure = nullptr;
    for (const auto& o : doc.GetObjectList())
        if (o->typeCode == graphics::type_code::CData && !pressure)
            pressure = dynamic_cast<CData*>(o.get());
    ASSERT_NE(pressure, nullptr);
    ASSERT_EQ(pressure->pointNumber, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressure->online; }, 60000));
    EXPECT_EQ(pressure->DisplayText().find("LAB10CP001"), std::string::npos);

    ASSERT_TRUE(sampletest::forceAnalogInput(1, 1, 33.5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressure->value == 33.5f; }, 60000));
    EXPECT_NE(pressure->DisplayText().find("33.50"), std::string::npos) << pressure->DisplayText();

    plant.stopStation(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressure->online; }, 60000));
    EXPECT_NE(pressure->DisplayText().find("LAB10CP001"), std::string::npos) << pressure->DisplayText();
}

} // namespace
