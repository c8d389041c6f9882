// Scenes: Nexlo's main window while the exchange runs (the station strip with offline, online,
// status-word and run-state squares, the values in the relation list), the communication
// message list (134) and the colour legend (133).
#include "tools/render_windows/render.h"
#include "tools/render_windows/nexlo_frame_scene.h"

#include "simulator/messages/comm_info_list.h"
#include "simulator/station_strip/station_strip.h"
#include "simulator/ui/colour_legend_dlg.h"
#include "simulator/ui/comm_info_dlg.h"
#include "simulator/ui/main_frame.h"
#include "simulator/relations/relation_table.h"

#include <QApplication>
#include <QComboBox>

namespace dcs::render {

using namespace dcs::simulator;

namespace {

// Fills the exchange windows with fixed sample data, so that the pictures show a running exchange
// without any real station. The main window comes from NexloFrameScene, while the message list and
// the legend are dialogs over local objects. Each function returns a finished image, and its
// windows are gone when it ends.
QImage runningFrame()
{
    // Three relations take the first three samples, FW_FLOW, VALVE and PUMP_RUN; PUMP_CMD is left
    // out.
    NexloFrameScene scene(3);
    CMainFrame* frame = scene.frame();
    if (!frame)
        return {};
    frame->editStateBox()->setCurrentIndex(2);
    frame->resize(1500, 640);
    frame->show();
    QApplication::processEvents();
    frame->Action(32794)->trigger();
    // The states are handed over directly. Only stations 1 and 4 have a flag set in the inner
    // braces, the first and the third.
    frame->stationStrip()->setStations({{1, true, {true, false, false, false}, true},
                                        {2, true, {}, false},
                                        {3, false, {}, false},
                                        {4, true, {false, false, true, false}, true},
                                        {50, true, {}, true}});
    QApplication::processEvents();
    // Calls the timer's handler by hand, so the picture does not depend on a timer firing in time;
    // the event rounds before and after let pending updates and painting happen.
    frame->OnValueTimer();
    QApplication::processEvents();
    return framed(*frame);
}

QImage commInfo()
{
    CommInfoList lines;
    lines.OnCommMessages({"数据收发开始。", "收包线程启动", "收到Hoza发送过来的存3组初始条件指令.",
                          "DPU发过来数据，不正确的结束标志位 … and 1234 more like it from 127.0.0.1",
                          "1站离线IRW命令下发失败!", "3站网卡异常,命令下发失败!"});
    // The list is declared before the dialog built on it, so it outlives the dialog.
    CCommInfoDlg dialog(lines, nullptr);
    dialog.Refresh();
    return framed(dialog);
}

QImage colourLegend()
{
    CColourLegendDlg dialog(ColourLegend(defaultRelationColours(), RGB(200, 200, 200)), {});
    return framed(dialog);
}

} // namespace

std::vector<Scene> nexloExchangeScenes()
{
    return {
        {"nexlo_main_frame_running", runningFrame},
        {"nexlo_comm_info_134", commInfo},
        {"nexlo_colour_legend_133", colourLegend},
    };
}

} // namespace dcs::render
