// Scenes of VELDIX_COM_W8DCS over a fixture project with the simulator stand-in: the main window
// with its list, station strip and menus, and dialogs 100, 130, 131, 134 and 135.
#include "tools/render_windows/render.h"

#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "simulator/veldix/ui/broadcast_address_dialog.h"
#include "simulator/veldix/ui/main_frame.h"
#include "simulator/veldix/ui/veldix_dialogs.h"
#include "simulator/veldix/ui/veldix_program.h"
#include "simulator/veldix/ui/veldix_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>

#include <cstdlib>

namespace dcs::veldix {

namespace {

using render::framed;
using render::menusUnderBar;
using render::openedMenus;

// Drops each message, so that a scene needs nobody to read or answer what the program reports.
struct SilentLog : Log {
    void Show(const Message&) override {}
};

// Eleven rows of four comma-separated fields, each ended by CR LF. mainWindow stores them as
// MMI.LST in the program folder.
constexpr const char* kTable = "AO,S_AI,AI_A,11\r\nDO,S_DI,DI_A,12\r\nAI,S_AO,AO_X,13\r\nDI,S_DO,DO_X,14\r\n"
                               "AO,S_RUN,x,0\r\nAO,S_SNAP,x,2\r\nAO,S_AI2,AI_B,15\r\nAO,S_RT,RT_A,16\r\n"
                               "AO,S_TC,TC_A,17\r\nAI,S_AO2,AO_Y,18\r\nAO,S_NONE,NO_TAG,19\r\n";

QImage mainWindow(bool menus)
{
    ::setenv("ZEMFI_LIBRARY", qPrintable(QCoreApplication::applicationDirPath() + "/zemfi.so"), 1);
    // Database and list are written before InitInstance, so the program finds a complete folder
    // when it starts. The folder object has to outlive the app, which is declared after it and
    // therefore destroyed first.
    testing::ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", kTable);
    ::setenv("DCS_REGISTRY", folder.file("registry.reg").c_str(), 1);
    SilentLog log;
    FrameOptions options;
    options.programFolder = folder.root();
    options.ports = {0, 0, 6600};
    options.supervisionPorts = {0};
    options.windowClass = false;
    // Gives loopback as the only address, so the scene does not depend on the network adapters of
    // the machine it runs on.
    options.addressSource = [] { return std::optional(std::vector<std::uint32_t>{kLoopback}); };
    CVELDIX_COM_W8DCSApp app(log, options);
    // The callback answers the address dialog with true without showing it. When the start fails,
    // the scene returns a null image.
    if (!app.InitInstance({}, [](AddressDialog&) { return true; }))
        return {};
    CMainFrame* frame = app.MainFrame();
    frame->OnSupervisionTick();
    // Supervision is stopped before the station reports are entered by hand, so that its own
    // running does not change the states the picture is meant to show.
    frame->supervision().Stop();
    // Stations 3 and 1 heard; 7 and 5 silent.
    for (const std::int32_t station : {3, 1})
        frame->supervision().tables().TakeStationReport(station, "127.0.0.1", 0, 0, 1);
    // The order counts: the reports are entered first, this tick then works on them, and only
    // afterwards is the caption drawn from the result.
    frame->supervision().NetStateTick();
    frame->DrawCaptionStations();
    frame->showNormal();
    frame->resize(1100, 420);
    frame->view()->selectRow(2);
    // The frame is grabbed before openedMenus touches the menu bar, so the same plain picture
    // serves both scenes; with menus they are placed under it.
    const QImage picture = framed(*frame);
    ::unsetenv("DCS_REGISTRY");
    return menus ? menusUnderBar(picture, openedMenus(*frame->menuBar()), 1) : picture;
}

QImage progressWindow()
{
    CProgressDlg dialog;
    dialog.setWindowTitle(QString::fromUtf8("DCS的DO点排序"));
    // With a range of 0 to 10, the value 6 fills the bar to 60 percent.
    dialog.bar()->setRange(0, 10);
    dialog.bar()->setValue(6);
    // Station numbers with their flags, deliberately not in ascending order; 3 and 1 are true and
    // 7 and 5 false, matching the stations of the main window scene.
    dialog.setStations({{3, true}, {1, true}, {7, false}, {5, false}, {50, true}});
    return framed(dialog);
}

QImage commInfo()
{
    CCommInfoDlg dialog;
    for (const char* line : {"数据收发开始。", "收到Hoza发送过来的3组抽点指令.", "7站离线SNP命令下发失败!",
                             "向IP:127.0.0.1, Port:6305下发命令超时!"})
        dialog.AddLine(QString::fromUtf8(line));
    return framed(dialog);
}

QImage addressDialog(bool local)
{
    SilentLog log;
    AddressDialog dlg;
    // Both addresses are set before OnInitDialog, and the dialog is built on dlg only after that.
    dlg.controller = {192, 168, 212, 10};
    dlg.broadcast = {192, 168, 212, 255};
    dlg.OnInitDialog("192.168.212.20");
    // The callback returns the same text that OnInitDialog received, so both agree and the
    // machine's real address stays out of the picture.
    CBroadcastAddressDlg dialog(dlg, [] { return std::string("192.168.212.20"); }, log);
    // Checking the box from code emits toggled but not clicked, so only what hangs on the state
    // change takes part in this scene.
    if (local)
        dialog.localBroadcastBox()->setChecked(true);
    return framed(dialog);
}

} // namespace

} // namespace dcs::veldix

namespace dcs::render {

std::vector<Scene> veldixScenes()
{
    using namespace dcs::veldix;
    return {
        {"veldix_frame", [] { return mainWindow(false); }},
        {"veldix_frame_menus", [] { return mainWindow(true); }},
        {"veldix_about_100",
         [] {
             CAboutDlg dialog;
             return framed(dialog);
         }},
        {"veldix_comm_info_130", commInfo},
        {"veldix_progress_131", progressWindow},
        {"veldix_colour_legend_134",
         [] {
             CColourLegendDlg dialog;
             return framed(dialog);
         }},
        {"veldix_address_135", [] { return addressDialog(false); }},
        {"veldix_address_135_local", [] { return addressDialog(true); }},
    };
}

} // namespace dcs::render
