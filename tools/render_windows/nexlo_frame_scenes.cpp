// Scenes: Nexlo's main window over a temporary project (the simulator host's areas, the small point
// database) with relations of both directions, both tool bars and the status bar; its menus opened
// under the menu bar; the check choice (137), the address dialog (135) and the station choice (139).
#include "tools/render_windows/render.h"
#include "tools/render_windows/nexlo_frame_scene.h"

#include "simulator/ui/broadcast_address_dialog.h"
#include "simulator/ui/check_type_dialog.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/match_stations_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

#include <tuple>

namespace dcs::render {

using namespace dcs::simulator;

namespace {

QImage mainFrame()
{
    NexloFrameScene scene;
    CMainFrame* frame = scene.frame();
    if (!frame)
        return {};
    frame->editStateBox()->setCurrentIndex(2); // "只读"
    frame->resize(1500, 640);
    frame->show();
    QApplication::processEvents();
    frame->views().relation->selectRow(1, Scroll::WholeRows);
    return framed(*frame);
}

// Every menu of the menu bar opened, side by side under it.
QImage menus()
{
    NexloFrameScene scene;
    CMainFrame* frame = scene.frame();
    if (!frame)
        return {};
    frame->resize(1500, 640);
    frame->show();
    QApplication::processEvents();
    return menusUnderBar(frame->menuBar()->grab().toImage(), openedMenus(*frame->menuBar()), 1);
}

QImage checkType()
{
    CCheckTypeDlg data;
    CheckTypeDialog dialog(data);
    dialog.noCheckBox()->setChecked(false); // the radios as they are once the box is cleared
    return framed(dialog);
}

QImage broadcastAddress()
{
    LocalAddressTable local;
    local.entries = {"192.168.5.20", "10.0.0.7"};
    CBroadcastAddressDlg data;
    data.m_controller = {192, 168, 5, 20};
    data.m_broadcast = {192, 168, 5, 255};
    data.OnInitDialog(local, "192.168.5.20");
    StreamLog log;
    BroadcastAddressDialog dialog(data, local, log);
    return framed(dialog);
}

QImage matchStations()
{
    CMatchStationsDlg data;
    MatchStationsDialog dialog(data);
    dialog.givenButton()->setChecked(true);
    dialog.edit()->setEnabled(true);
    dialog.edit()->setText("1,3-5");
    return framed(dialog);
}

} // namespace

NexloFrameScene::NexloFrameScene(int relations) : m_app(m_project.home(), m_log, m_project.hooks())
{
    if (!m_app.InitInstance("1"))
        return;
    SessionPorts ports;
    ports.exchange.receive = 0;
    ports.stations = {0, 0};
    ports.replies = 0;
    m_session = std::make_unique<NexloSession>(m_app, m_log, SessionHooks{}, ports);
    m_frame = std::make_unique<CMainFrame>(*m_session);
    if (!m_frame->OnCreate() || !m_session->NewDocument() || !m_session->OpenSockets()) {
        m_frame.reset();
        return;
    }
    const std::tuple<const char*, int, char, const char*, int, char> links[] = {
        {"FW_FLOW", 10, 'a', "FW_FLOW", 1, 'A'}, {"VALVE", 50, 'A', "VALVE_POS", 3, 'A'},
        {"PUMP_RUN", 40, 'd', "PUMP_RUN", 1, 'D'}, {"PUMP_CMD", 60, 'D', "PUMP_CMD", 2, 'D'}};
    for (int i = 0; i < relations && i < 4; ++i) {
        const auto& [tag, number, kind, sim, index, type] = links[i];
        testing::linkPoints(m_session->editing(), number, kind, tag, index, type, sim);
    }
}

NexloFrameScene::~NexloFrameScene()
{
    if (m_frame)
        m_frame->closeWithoutQuestions();
}

std::vector<Scene> nexloFrameScenes()
{
    return {
        {"nexlo_main_frame", mainFrame},
        {"nexlo_menus", menus},
        {"nexlo_check_type_137", checkType},
        {"nexlo_broadcast_address_135", broadcastAddress},
        {"nexlo_match_stations_139", matchStations},
    };
}

} // namespace dcs::render
