// Pictures of the operator stations' pop-up picture windows (the action window and the nested
// window over the station's display sample, animated for a few ticks, and the sample project's
// pop-up window), the point information for an analog and a digital point, both numeric keypads
// and the identity prompts (the password keypad masked).
#include "render.h"

#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "sample_plant/pictures/sample_pictures.h"
#include "station/commands/command_link.h"
#include "station/objects/testing/display_sample.h"
#include "station/objects/testing/station_fixture.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/point_info_dlg.h"
#include "station/ui/popup_action_dlg.h"
#include "station/ui/popup_view_dlg.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

namespace dcs::render {

namespace {

using namespace station;

// The pop-up action window (or the nested window) on the window file `name` of the folder, at
// `width` x `height`, animated for a few ticks of the display sample's points.
QImage popupWindow(const std::filesystem::path& folder, const std::string& name, bool nested, int width, int height)
{
    test::PointFixture points;
    users::UserTable users;
    commands::TcpCommandLink link;
    commands::SystemCommandClock clock;
    StreamLog log;
    commands::CommandStation command(*points.tables, users, link, clock, log);
    StationDisplay display;
    PointDatabase db;
    ui::PopupStation station{&points.points, points.tables.get(), &db, &display, &command, &log, folder};
    std::unique_ptr<ui::PopupPictureWindow> w;
    if (nested)
        w = std::make_unique<ui::CPopupViewDlg>(station);
    else
        w = std::make_unique<ui::CPopupActionDlg>(station);
    w->position = {0, 0, width, height};
    w->fileName = name;
    w->objectIndex = 1;
    w->Create();
    w->grab();
    for (int tick = 0; tick < 4; ++tick) {
        test::SetDisplaySampleTick(points, tick);
        w->OnTimer(1);
    }
    QImage image = framed(*w);
    w->close();
    return image;
}

QImage displaySampleWindow(bool nested)
{
    QTemporaryDir home;
    const std::filesystem::path folder = home.path().toStdString();
    std::filesystem::create_directories(folder / "Project" / "Graph");
    test::WriteDisplaySampleLibrary(folder);
    writeFileAtomic(folder / "Project" / "Graph" / "泵组.wnd", graphics::StorePicture({}, test::DisplaySamplePicture()));
    return popupWindow(folder, "泵组.wnd", nested, test::kDisplaySampleWidth, test::kDisplaySampleHeight);
}

// The sample project's pop-up window, as the start picture's "图元窗口" opens it (300 x 200).
QImage samplePopupWindow()
{
    QTemporaryDir home;
    const std::filesystem::path folder = home.path().toStdString();
    sample::WriteSamplePictures(folder);
    return popupWindow(folder, "pop.wnd", false, 300, 200);
}

QImage pointInfo(bool digital)
{
    ui::CPointInfoDlg d;
    ui::PointInfo& i = d.info;
    i.group = digital ? 1 : 0;
    i.station = 1;
    i.alarmGroup = 3;
    if (digital) {
        i.pointName = "DI-0104";
        i.description = "1号给水泵运行";
        i.dataType = "开入量";
        i.card = 5;
        i.alarmLevel = "紧急";
        i.alarmValue = 0;
    } else {
        i.pointName = "AI-0012";
        i.description = "汽包水位";
        i.dataType = "模入量";
        i.card = 2;
        i.alarmLevel = "次急";
        i.highLimit = 80;
        i.highHighLimit = 120;
        i.lowLimit = -80;
        i.lowLowLimit = -120;
        i.alarmValue = -1;
    }
    d.OnInitDialog();
    return framed(d);
}

QImage keypad(bool shown, bool masked)
{
    ui::CKeypadDlg k;
    k.SetMasked(masked);
    static_cast<QLineEdit*>(k.Control(ui::kKeypadEditId))->setText(masked ? "2468" : "-12.5");
    if (shown)
        k.OnShowKeypad();
    return framed(k);
}

QImage aoKeypad()
{
    ui::CAoKeypadDlg pad;
    static_cast<QLineEdit*>(pad.Control(ui::kAoCurrentValueId))->setText("37.5"); // the valve's live output
    static_cast<QLineEdit*>(pad.Control(ui::kAoSetValueId))->setText("45.5");
    return framed(pad);
}

QImage prompt(const char* text)
{
    QMessageBox box(QMessageBox::Information, QString(), QString::fromUtf8(text), QMessageBox::Ok);
    return framed(box);
}

} // namespace

std::vector<Scene> stationPopupScenes()
{
    return {{"station_popup_action_window", [] { return displaySampleWindow(false); }},
            {"station_popup_nested_window", [] { return displaySampleWindow(true); }},
            {"station_sample_popup_window", samplePopupWindow},
            {"station_point_info_analog", [] { return pointInfo(false); }},
            {"station_point_info_digital", [] { return pointInfo(true); }},
            {"station_keypad", [] { return keypad(true, false); }},
            {"station_keypad_hidden", [] { return keypad(false, false); }},
            {"station_keypad_password", [] { return keypad(true, true); }},
            {"station_ao_keypad", aoKeypad},
            {"station_identity_user_prompt", [] { return prompt("请输入用户名，只能是数字"); }},
            {"station_identity_password_prompt", [] { return prompt("请输入密码，只能是数字"); }}};
}

} // namespace dcs::render
