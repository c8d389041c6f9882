// PelmonB on the sample plant: both controller processes and the live-value writer running, PelmonB
// started in this process on the sample project's start-up layout. The data value of AI 1 in the
// start picture shows the controller's value, follows a value forced through the controller's
// command port, and shows its off-line caption once that controller stops. With the alarm program's
// stand-in running, the menu picture's acknowledge button acknowledges in every picture view.
#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/process/process.h"
#include "platform/ipc/testing/scratch_session.h"
#include "station/pelmonb/ui/testing/message_log.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "sample_plant/testing/sample_plant_processes.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace dcs;
using namespace dcs::station::pelmonb;
using namespace std::chrono_literals;

namespace {

using KeptLog = test::MessageLog;

// The sample project with its pictures and operator "op" (rights 1) logged in.
bool WriteProject(sampletest::SamplePlantProcesses& plant)
{
    if (!plant.writeProject())
        return false;
    sample::WriteSamplePictures(plant.home());
    writeFileAtomic(plant.home() / "Project" / "PassWord.psd", userstest::UserTableBytes({userstest::User("op", 1)}));
    return registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS")
        ->set("UserName", std::string("op"));
}

TEST(PelmonBOnThePlant, FollowsTheControllerAndShowsTheOffLineCaptionWhenItStops)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"live_value_writer"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(WriteProject(plant));

    KeptLog boxes, lines;
    CPelmonBApp pelmonb(boxes, lines);
    pelmonb.SetProgramFolder(plant.home());
    pelmonb.SetScreenSize(1280, 1024);
    ASSERT_TRUE(pelmonb.InitInstance());
    for (const std::string& m : boxes.lines)
        ADD_FAILURE() << m;
    CMainFrame* frame = pelmonb.MainFrame();
    ASSERT_TRUE(frame->ScanRunning());
    ASSERT_EQ(frame->OpenPictureCount(), 3);
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");

    // The first data value of the start picture: AI 1 (LAB10CP001) of station 1.
    CData* pressure = nullptr;
    for (CChildFrame* child : frame->ChildFrames())
        if (child->View()->m_pictureName == "start.grap")
            for (const auto& o : child->GetDocument()->GetObjectList())
                if (o->typeCode == graphics::type_code::CData && !pressure)
                    pressure = dynamic_cast<CData*>(o.get());
    ASSERT_NE(pressure, nullptr);
    ASSERT_EQ(pressure->pointNumber, 1);
    // On line once "NSGetData" brought the station's state.
    const auto& status = pelmonb.Station().state.tables.statusRecords;
    ASSERT_TRUE(QTest::qWaitFor([&] { return status[1].online == 1; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressure->online; }, 60000));
    const std::string offLine = [&] {
        CData probe;
        probe.CopyFrom(*pressure);
        probe.online = false;
        return probe.PelmonText();
    }();
    EXPECT_NE(pressure->PelmonText(), offLine);

    // The command port may open a moment after the first values arrive.
    ASSERT_TRUE(QTest::qWaitFor([] { return sampletest::forceAnalogInput(1, 1, 33.5); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressure->value == 33.5f && pressure->online; }, 60000));
    EXPECT_NE(pressure->PelmonText().find("33.50"), std::string::npos) << pressure->PelmonText();

    plant.stopStation(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressure->online; }, 60000));
    EXPECT_EQ(pressure->PelmonText(), offLine);
}

// The menu picture's acknowledge button: every picture view acknowledges (the menu view does not),
// each telling the running alarm program "AlarmManu" (0, 6); every flag is set.
TEST(PelmonBOnThePlant, MenuAcknowledgeButtonAcknowledgesInEveryPictureView)
{
    ipctest::ScratchSession session;
    sampletest::SamplePlantProcesses plant;
    if (const std::string missing = plant.missingPrograms(); !missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(WriteProject(plant));
    // The menu picture holds one acknowledge button.
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = {100, 20, 300, 80};
    button->actionKind = graphics::action::Acknowledge;
    graphics::PictureHeader header;
    header.marker = 1;
    writeFileAtomic(plant.home() / "Project" / "Graph" / "辅助菜单.grap", graphics::StorePicture(header, {button}));

    // The alarm program's lines go to a file (a process started through the shell, as the plant's
    // programs are: Qt's own way of starting one cannot run under the thread sanitizer).
    const std::filesystem::path alarmLines = session.dir() / "alarm.txt";
    ChildProcess alarm = ChildProcess::start(
        "/bin/sh", {"-c", "exec '" + std::string(DCS_BIN_DIR) + "/Alarm' > '" + alarmLines.string() + "'"});
    struct Ending {
        ChildProcess& program;
        ~Ending()
        {
            if (program.running())
                program.terminate();
        }
    } ending{alarm};
    std::string output;
    const auto count = [&](const std::string& text) {
        std::ifstream in(alarmLines);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        int n = 0;
        for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
            ++n;
        return n;
    };
    const auto saw = [&](const std::string& text, int times) {
        return QTest::qWaitFor([&] { return count(text) >= times; }, 10000);
    };
    ASSERT_TRUE(saw("Alarm runs", 1)) << output;

    KeptLog boxes, lines;
    CPelmonBApp pelmonb(boxes, lines);
    pelmonb.SetProgramFolder(plant.home());
    pelmonb.SetScreenSize(1280, 1024);
    ASSERT_TRUE(pelmonb.InitInstance());
    CMainFrame* frame = pelmonb.MainFrame();
    CPelmonBView* menu = nullptr;
    int pictures = 0;
    for (CPelmonBView* v : frame->PictureViews()) {
        if (v->m_menuView)
            menu = v;
        else
            ++pictures;
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(pictures, 2);
    auto& points = pelmonb.Station().state.points;
    std::size_t cleared = 0;
    for (station::PointKind kind : {station::PointKind::AI, station::PointKind::DI})
        for (auto& p : points.Of(kind)) {
            p.live.alarmAcknowledged = 0;
            ++cleared;
        }
    ASSERT_GT(cleared, 0u);

    CRect r = button->position;
    menu->LogicalToDeviceRect(r);
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mousePress(menu, Qt::LeftButton, {}, at);
    QTest::mouseRelease(menu, Qt::LeftButton, {}, at);
    // One "AlarmManu" (0, 6) from each picture view, none from the menu view.
    EXPECT_TRUE(saw("AlarmManu 0 6\n", pictures)) << output;
    QTest::qWait(200);
    EXPECT_EQ(count("AlarmManu 0 6\n"), pictures) << output;
    for (station::PointKind kind : {station::PointKind::AI, station::PointKind::DI})
        for (const auto& p : points.Of(kind))
            EXPECT_EQ(p.live.alarmAcknowledged, 1);
    const std::string gbk = utf8ToGbk("报警确认");
    const auto area = pelmonb.Areas().graphName.bytes();
    ASSERT_GE(area.size(), gbk.size());
    EXPECT_EQ(std::string(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(gbk.size())), gbk);
    EXPECT_EQ(alarm.terminate(10s), 0);
}

} // namespace
