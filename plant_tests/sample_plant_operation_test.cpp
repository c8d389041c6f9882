// The sample plant operated from its pictures, headless, on the sample project exactly as the main
// job writes it and with the main job's background programs running (launcher and alarm stand-ins,
// both controllers, the live-value writer, Quenda): Turvel switches the valve's manual/auto station
// to manual and its keypad moves AO 41 in the controllers' IO value datagrams; the acknowledge
// button reaches the alarm program; the pump's start button asks for the confirmation and the
// identity check and refuses a wrong password; PelmonB's start button, answered rightly, sets DO 61
// through the step sequence's drive and its stop button clears it, and its "图元窗口" opens its
// pop-up window (both stations type the password as dots); Quenda's normal file holds the
// valve's new value, and so does the sample's ready instant report that the report program's core
// fills.
#include "graphics/model/qv_button.h"
#include "history/files/history_paths.h"
#include "history/files/history_source.h"
#include "history/files/normal_file.h"
#include "history/testing/free_history_ports.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/workbook/workbook.h"
#include "protocol/io_value_datagram.h"
#include "reports/build/report_builder.h"
#include "reports/model/tabulo_doc.h"
#include "sample_plant/project/sample_reports.h"
#include "sample_plant/testing/sample_plant_processes.h"
#include "station/pelmonb/app/main_frame.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/view_popup_actions.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace dcs {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using station::ui::test::ModalScript;

constexpr std::int32_t kValve = 41;      // AO LAB10AA101
constexpr std::int32_t kPumpStart = 61;  // DO LAB10AP001XA01
constexpr std::int32_t kPumpStop = 62;   // DO LAB10AP001XA02
constexpr float kValveSetting = 37.5f;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Station 1's latest AO and DO values as its IO value datagrams carry them, heard beside the writer.
class StationOneValues {
public:
    void Drain()
    {
        while (auto d = m_socket.receive(65536, 0ms)) {
            const auto packet = protocol::decodeIoValuePacket(d->data);
            if (!packet || packet->station != 1)
                continue;
            for (const auto& r : packet->records) {
                if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&r); a && a->kind == protocol::IoRecordKind::AO)
                    m_analog[a->pointId] = a->value;
                if (const auto* b = std::get_if<protocol::DigitalIoRecord>(&r); b && b->kind == protocol::IoRecordKind::DO)
                    m_digital[b->pointId] = b->value;
            }
        }
    }
    std::optional<float> Analog(std::int32_t point)
    {
        Drain();
        const auto it = m_analog.find(point);
        return it == m_analog.end() ? std::nullopt : std::optional<float>(it->second);
    }
    std::optional<int> Digital(std::int32_t point)
    {
        Drain();
        const auto it = m_digital.find(point);
        return it == m_digital.end() ? std::nullopt : std::optional<int>(it->second);
    }

private:
    UdpSocket m_socket = UdpSocket::bindShared(protocol::kIoValuePort);
    std::map<std::int32_t, float> m_analog;
    std::map<std::int32_t, int> m_digital;
};

// A program of the test that ends with it, whatever way the test ends.
struct EndedWithTheTest {
    ChildProcess process;
    ~EndedWithTheTest()
    {
        if (process.running())
            process.terminate(3000ms);
    }
};

// The button of a picture with that caption, or null.
graphics::CQVButton* FindButton(const graphics::DrawObjectList& objects, const std::string& caption)
{
    for (const auto& o : objects)
        if (auto* b = dynamic_cast<graphics::CQVButton*>(o.get()); b && b->text == caption)
            return b;
    return nullptr;
}

// The button of a picture with that caption; a picture without it fails the test.
graphics::CQVButton& Button(const graphics::DrawObjectList& objects, const std::string& caption)
{
    if (auto* b = FindButton(objects, caption))
        return *b;
    throw std::runtime_error("the picture has no button \"" + caption + "\"");
}

// The confirmation dialog's OK.
void Confirm(QWidget& w)
{
    auto& confirm = dynamic_cast<station::ui::CConfirmDlg&>(w);
    confirm.m_confirm->click();
}

// The records of the valve's AO point in the analog normal files of this hour and the one before.
std::vector<float> RecordedValveValues(const history::HistoryFolders& folders)
{
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    std::vector<float> out;
    for (const std::int32_t t : {now - 3600, now}) {
        const auto source = history::HistorySource::openFile(folders.file(history::HistoryFileFamily::NormalAnalog, t));
        if (source.status() != history::SourceStatus::Opened)
            continue;
        history::NormalFileWalker walker(source, history::NormalFileKind::Analog);
        history::NormalBlock block;
        while (walker.next(block))
            for (std::size_t i = 0; i < block.recordCount; ++i)
                if (block.record(i).kind == history::HistoryPointKind::AO && block.record(i).pointNumber == kValve)
                    out.push_back(block.record(i).value);
    }
    return out;
}

TEST(SamplePlantOperation, FromTheOperatorsClickToTheHistoryAndTheReport)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"Ignivo", "Alarm", "live_value_writer", "Quenda"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    // The user the main job logs on.
    ASSERT_TRUE(registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS")
                    ->set("UserName", std::string("engineer")));
    ::setenv("DCS_HISTORY_PORT_OFFSET", std::to_string(history::testing::freeHistoryPortOffset()).c_str(), 1);
    ::setenv("DCS_HOME", plant.home().c_str(), 1);

    // The main job's background programs; the alarm stand-in's lines go to a file.
    plant.startProgram("Ignivo");
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 30s));
    const fs::path alarmLines = plant.home() / "alarm.out";
    EndedWithTheTest alarm{ChildProcess::start(
        "/bin/sh", {"-c", "exec '" + (plant.bin() / "Alarm").string() + "' >'" + alarmLines.string() + "'"},
        plant.environment())};
    ASSERT_TRUE(ipctest::waitFor([] { return ipc::findProgramWindow("Alarm").has_value(); }, 30s));
    StationOneValues values;
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    plant.startProgram("Quenda", {"--headless"});
    // The step sequence starts the pump by itself and stops it again: let it finish first (its third
    // step demands the stop for 4 s).
    ASSERT_TRUE(QTest::qWaitFor([&] { return values.Digital(kPumpStop) == 1 && values.Digital(kPumpStart) == 0; }, 60000))
        << "the sequence's stop of the pump";
    QTest::qWait(5000);

    // ---- Turvel on the start picture ----
    {
        StreamLog boxes, lines;
        station::CPelmonApp turvel(boxes, lines);
        turvel.SetProgramFolder(plant.home());
        turvel.SetReceivePictures(false);
        turvel.SetViewActions(std::make_unique<station::TurvelViewActions>());
        ASSERT_TRUE(turvel.InitInstance());
        station::CPelmonView& view = *turvel.MainFrame()->View();
        const graphics::DrawObjectList& objects = turvel.MainFrame()->Document().GetObjectList();
        ASSERT_TRUE(QTest::qWaitFor([&] { return FindButton(objects, "手动") != nullptr; }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return turvel.Station().station.state.tables.statusRecords[1].online == 1; }, 30000));
        const auto click = [&view](const graphics::CQVButton& b) {
            const CRect& r = b.position;
            QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        };

        // Manual mode, then the keypad's value moves the valve's command.
        click(Button(objects, "手动"));
        ModalScript keypad;
        keypad.Then([](QWidget& w) {
            auto& pad = dynamic_cast<station::ui::CAoKeypadDlg&>(w);
            static_cast<QLineEdit*>(pad.Control(station::ui::kAoSetValueId))->setText("37.5");
            static_cast<QPushButton*>(pad.Control(station::ui::IDOK))->click();
        });
        click(Button(objects, "调节阀手操"));
        EXPECT_EQ(keypad.Left(), 0u);
        EXPECT_TRUE(QTest::qWaitFor([&] { return values.Analog(kValve) == kValveSetting; }, 30000))
            << "AO 41 in the IO value datagrams: " << values.Analog(kValve).value_or(-1);

        // The acknowledge button tells the alarm program.
        click(Button(objects, "报警确认"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ReadText(alarmLines).find("AlarmManu 0 6\n") != std::string::npos; }, 30000))
            << ReadText(alarmLines);

        // "图元窗口" opens the pop-up window pop.wnd.
        click(Button(objects, "图元窗口"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PopupCount() == 1; }, 10000)) << "pop.wnd";

        // The pump's start asks for the confirmation and the identity check; a wrong password is
        // refused and nothing is sent.
        ModalScript refused;
        refused.Then(Confirm).Ok().Type("1001").Ok().Type("9999").Ok().Ok().Cancel();
        click(Button(objects, "启动"));
        EXPECT_EQ(refused.Left(), 0u);
        EXPECT_EQ(refused.messages, (std::vector<std::string>{"请输入用户名，只能是数字", "请输入密码，只能是数字",
                                                              "密码错误，请重新输入!", "请输入用户名，只能是数字"}));
        EXPECT_EQ(refused.masked, (std::vector<bool>{false, true})) << "the password typed as dots";
        QTest::qWait(2000);
        EXPECT_EQ(values.Digital(kPumpStart), 0) << "a refused identity sends nothing";
        turvel.MainFrame()->close();
    }

    // ---- PelmonB: the pump started and stopped from its start picture ----
    {
        StreamLog boxes, lines;
        station::pelmonb::CPelmonBApp pelmonb(boxes, lines);
        pelmonb.SetProgramFolder(plant.home());
        pelmonb.SetScreenSize(1280, 1024);
        ASSERT_TRUE(pelmonb.InitInstance());
        station::pelmonb::CPelmonBView* start = nullptr;
        for (auto* v : pelmonb.MainFrame()->PictureViews())
            if (v->m_pictureName == "start.grap")
                start = v;
        ASSERT_NE(start, nullptr);
        const graphics::DrawObjectList& objects = start->GetDocument().GetObjectList();
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->Ticks() >= 2; }, 30000));
        // A click in the middle of the button where the view shows it (the picture scaled to the window).
        const auto click = [start](graphics::CQVButton& b) {
            CRect r = b.position;
            start->LogicalToDeviceRect(r);
            QTest::mouseClick(start, Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        };

        // PelmonB names the command first, then asks for the confirmation in a message box.
        ModalScript accepted;
        accepted.Ok().Ok().Ok().Type("1001").Ok().Type("1234").Ok();
        click(Button(objects, "启动"));
        EXPECT_EQ(accepted.Left(), 0u);
        EXPECT_EQ(accepted.messages, (std::vector<std::string>{"MDS", "启动给水泵？", "请输入用户名，只能是数字",
                                                               "请输入密码，只能是数字", "身份确认正确，执行操作？"}));
        EXPECT_EQ(accepted.masked, (std::vector<bool>{false, true})) << "the password typed as dots";
        EXPECT_TRUE(QTest::qWaitFor([&] { return values.Digital(kPumpStart) == 1; }, 30000)) << "the drive's start output";
        ModalScript stop;
        stop.Ok();
        click(Button(objects, "停止"));
        EXPECT_EQ(stop.messages, std::vector<std::string>{"MDS"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return values.Digital(kPumpStart) == 0; }, 30000)) << "cleared by the stop";

        // "图元窗口" opens the pop-up window pop.wnd once its command code box is closed: pressed and
        // released through the window system, which gives the release to the box (the view behind
        // it never sees it).
        ModalScript popup;
        popup.Then([](QWidget& box) {
            QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
        });
        CRect window = Button(objects, "图元窗口").position;
        start->LogicalToDeviceRect(window);
        const QPoint middle((window.left + window.right) / 2, (window.top + window.bottom) / 2);
        QTest::mousePress(start->window()->windowHandle(), Qt::LeftButton, {}, start->mapTo(start->window(), middle));
        EXPECT_EQ(popup.Left(), 0u);
        EXPECT_TRUE(QTest::qWaitFor([&] { return start->m_popupCount == 1; }, 10000)) << "pop.wnd";
        pelmonb.MainFrame()->close();
    }

    // ---- the history and the report ----
    const history::HistoryFolders folders(plant.home());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto recorded = RecordedValveValues(folders);
            return !recorded.empty() && recorded.back() == kValveSetting;
        },
        30000))
        << "Quenda's normal file holds the valve's new value";

    // The sample's ready instant report, built from the report list and the template the sample
    // project holds, as "显示报表" builds it: the valve's new value in the workbook.
    const fs::path output = plant.home() / "reports";
    fs::create_directories(output);
    ::setenv("DCS_WORKBOOK_DIR", output.c_str(), 1);
    StreamLog reportLog;
    reports::CTabuloDoc doc;
    doc.LoadReportList(plant.home(), reportLog);
    const reports::CForm* form = doc.FindForm(sample::kSampleReportName);
    ASSERT_NE(form, nullptr) << "the sample's report";
    std::optional<fs::path> opened;
    reports::ReportEnvironment env =
        reports::programReportEnvironment(plant.home(), reportLog, [&opened](const fs::path& p) {
            opened = p;
            return true;
        });
    env.localAddress = [] { return std::optional<std::string>("127.0.0.1"); }; // the history station
    reports::ReportBuilder builder(env);
    form->BuildReport(builder);
    ::unsetenv("DCS_WORKBOOK_DIR");
    ASSERT_TRUE(opened.has_value()) << "the filled report";
    const auto workbook = workbook::openWorkbook(*opened);
    const auto* sheet = workbook.sheet("sheet1");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->cell(3, 1).text, "LAB10AA101");
    EXPECT_EQ(sheet->cell(3, 3).kind, workbook::CellKind::Value);
    EXPECT_EQ(sheet->cell(3, 3).number, kValveSetting) << sheet->cell(3, 3).text;
    EXPECT_EQ(sheet->cell(6, 1).text, "LAB10AP001XA01");
    EXPECT_EQ(sheet->cell(6, 3).kind, workbook::CellKind::Value) << "the pump's start output, recorded too";

    ::unsetenv("DCS_HISTORY_PORT_OFFSET");
    ::unsetenv("DCS_HOME");
    EXPECT_EQ(alarm.process.terminate(5000ms), 0);
}

} // namespace
} // namespace dcs
