// Pictures of Dovo's online windows: page 1 of the sample station with debugging on (outputs as one
// monitor datagram brings them through the view's own decoding, the PID's output forced; the same
// outputs once they are no longer current), the
// forcing and holding dialogs, the fault group dialogs, the find and statistics windows and their
// messages.
#include "tools/render_windows/dovo_online_scenes.h"
#include "sample_plant/project/sample_project.h"

#include "diagram/blocks/analog/control_pid.h"
#include "diagram/online/failure_rules.h"
#include "diagram/online/find_block.h"
#include "diagram/ui/block_stat_dlg.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/failure_edit_dlg.h"
#include "diagram/ui/failure_group_dialogs.h"
#include "diagram/ui/find_block_dlg.h"
#include "diagram/ui/forcing_dialogs.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/online_commands.h"
#include "platform/log/box/message_box_log.h"
#include "pointdb/point_database.h"
#include "protocol/block_monitor_datagram.h"
#include "sample_plant/point_lists/point_csv.h"

#include <QApplication>
#include <QPainter>

#include <fstream>
#include <sstream>

namespace dcs::render {

namespace {

using namespace dcs::diagram;

// The caption goes in both as the message's own and as the box title, so the two cannot differ.
// Both strings are UTF-8, which the Chinese texts need.
QImage messageBox(const std::string& text, const char* caption, MessageKind kind)
{
    auto b = makeMessageBox(Message{text, caption, kind}, Buttons::Ok, QString::fromUtf8(caption));
    return framed(*b);
}

// The window and a message over its middle.
QImage withMessage(QImage picture, const QImage& message)
{
    // The picture was passed by value, so painting on it leaves the caller's image alone. The
    // offsets are half the difference in size: a message 300 wide on a picture 760 wide starts at
    // x = 230. A message larger than the picture gets a negative offset and loses its edges on
    // both sides.
    QPainter p(&picture);
    p.drawImage((picture.width() - message.width()) / 2, (picture.height() - message.height()) / 2, message);
    return picture;
}

// The sample project's point list (its AI, DI, AM ... points of stations 1 and 2).
PointDatabase SamplePoints() { return sample::SamplePointDatabase(); }

// Returns the first PID in document order, or null when there is none. The document keeps
// ownership. Callers treat null differently: debugView then marks no output as forced, FaultScene
// uses a fixed sequence number, and faultEdit gives up.
CControlPid* FirstPid(CDovoDoc& doc)
{
    for (const auto& o : doc.Objects())
        if (auto* pid = dynamic_cast<CControlPid*>(o.get()))
            return pid;
    return nullptr;
}

// Page 1 with debugging on: one monitor datagram for every block of the page (analog output k of
// a block 10 * sequence + k + 0.25, digital outputs alternating 1 and 0, the PID's first output
// forced) taken by the view's monitor and decoded by one tick; `stale`: then marked not current, as
// a silent station's are.
QImage debugView(CDovoApp* app, bool stale)
{
    if (!app || !app->MainFrame())
        return {};
    CDovoView& v = *app->MainFrame()->View();
    CDovoDoc& doc = app->Document();
    OnlineCommands& online = v.Online();
    // Done before the datagram is handed over, so that the addresses are known when its sender is
    // looked at.
    online.TakeAddresses();
    // A global flag, so it must be cleared again below once the picture is taken; otherwise later
    // scenes of the same process would still see debugging on.
    g_debugRunning = 1;
    protocol::BlockMonitorPacket packet;
    packet.station = static_cast<std::uint16_t>(doc.m_station);
    const CControlPid* pid = FirstPid(doc);
    for (const auto& o : doc.Objects()) {
        // Leaves out whatever has no outputs to report on the visible page: lines, objects without
        // a sequence number, objects of other pages and blocks without outputs.
        if (o->IsLine() || o->rectCount == 0 || o->m_page != v.m_currentPage || o->m_outputCount == 0)
            continue;
        protocol::BlockMonitorRecord r;
        r.blockId = o->rectCount;
        // Output 2 of block 5 becomes 10 * 5 + 2 + 0.25 = 52.25, so a number in the picture can be
        // traced to its block and output. This is unambiguous up to nine analog outputs: output 11
        // of block 5 would read 61.25, like output 1 of block 6. The fraction 0.25 is exact in a
        // float.
        for (int k = 1; k <= o->m_aoCount; ++k)
            r.analogOutputs.push_back(static_cast<float>(10 * o->rectCount + k) + 0.25f);
        // Output 1 gets 1, output 2 gets 0, output 3 gets 1 and so on, so both states show on any
        // block with two or more digital outputs.
        for (int k = 1; k <= o->m_doCount; ++k)
            r.digitalOutputs.push_back(static_cast<std::uint16_t>(k % 2));
        // Compared by address, so just this one PID is marked even if the page has several. With
        // pid null nothing matches.
        if (o.get() == pid)
            r.statusWord = 1u << 17; // output 1 forced
        packet.records.push_back(std::move(r));
    }
    Bytes datagram;
    protocol::encodeBlockMonitorPacket(datagram, packet);
    Endpoint sender;
    sender.address = 0x7F000001; // g_peerAddress of the sample project
    online.Debug().TakeDatagram(datagram, sender);
    // Called directly instead of waiting for the timer. It has to follow TakeDatagram, or the tick
    // would have no values to decode.
    online.OnTimer();
    // Set after the tick so that decoding fresh values cannot overwrite the mark. Lines keep false
    // in either case, and without `stale` the flag is cleared everywhere.
    for (const auto& o : doc.Objects())
        o->m_outputsStale = stale && o->IsBlock();
    // Lets pending updates run before the view is grabbed.
    QApplication::processEvents();
    QImage picture = v.grab(QRect(0, 0, 760, 720)).toImage();
    g_debugRunning = 0;
    // The document belongs to the application and is used by other scenes, so states and marks are
    // reset on all objects, not only those of the page shown.
    for (const auto& o : doc.Objects()) {
        std::fill(o->m_outputStates.begin(), o->m_outputStates.end(), 0);
        o->m_outputsStale = false;
    }
    // Clears the changed mark last, after the final write to the objects, so that the document
    // does not count as edited.
    doc.SetChanged(0);
    return picture;
}

// A fault simulation with two groups, faults of station 1 in "给水泵跳闸" and one of station 2.
struct FaultScene {
    StreamLog log;
    FaultSimulation sim;
    PointDatabase points = SamplePoints();

    // Builds two groups and two faults that differ only in their station. Both faults carry group
    // id 2, the number given with the first group, so the second group stays empty. Without a PID
    // in the document they aim at sequence number 3.
    explicit FaultScene(CDovoApp& app)
    {
        DefineFailureGroup(sim, {"给水泵跳闸", "给水泵A跳闸后的联锁试验", 2});
        DefineFailureGroup(sim, {"主汽温度", "减温水调门卡涩", 1});
        const CControlPid* pid = FirstPid(app.Document());
        for (int station : {1, 2}) {
            auto f = std::make_shared<CFailureObj>();
            f->m_targetSequence = pid ? pid->rectCount : 3;
            f->m_targetStation = static_cast<std::int16_t>(station);
            f->m_targetPage = 1;
            f->m_groupId = 2;
            f->m_pageEntry = "1:      给水调节";
            f->m_outputPin = 1;
            f->m_mode = 'd';
            sim.m_failures.AddTail(f);
        }
    }
    // The context is made from this object's own members, so the FaultScene has to outlive the
    // dialog using it. The callers ensure this by declaring the scene before the dialog.
    FaultContext context(CDovoApp& app) { return FaultContext{sim, app.Document(), points, log}; }
};

QImage groupSettings(CDovoApp* app)
{
    if (!app)
        return {};
    FaultScene s(*app);
    CFailureGroupSetDlg dlg(s.context(*app));
    return framed(dlg);
}

QImage editGroup(CDovoApp* app)
{
    if (!app)
        return {};
    FaultScene s(*app);
    CEditFailureGroupDlg dlg(s.context(*app), 2);
    // Rows count from 0, so this selects the second fault, the one of station 2.
    dlg.List()->setCurrentRow(1);
    return framed(dlg);
}

QImage otherStationRefusal(CDovoApp* app)
{
    if (!app)
        return {};
    FaultScene s(*app);
    CEditFailureGroupDlg dlg(s.context(*app), 2);
    dlg.List()->setCurrentRow(1);
    // Takes the last fault added, which is the one of station 2, and asks for the refusal with 1
    // as the other argument. The dereference relies on a refusal text being returned, so the order
    // of stations in FaultScene matters here.
    const QImage message =
        messageBox(*RefuseOtherStationFault(*s.sim.m_failures.items().back(), 1), "Dovo", MessageKind::Warning);
    return withMessage(framed(dlg), message);
}

// The fault dialog adding a fault on the PID, conditional on a data point.
QImage faultEdit(CDovoApp* app, bool conditional)
{
    if (!app)
        return {};
    FaultScene s(*app);
    const CControlPid* pid = FirstPid(app->Document());
    // The PID's sequence number is needed to open the model, so without a PID the scene yields an
    // empty image.
    if (!pid)
        return {};
    FailureEditDialog model(app->Document(), s.points, s.sim, s.log);
    model.OpenAdd(pid->rectCount);
    if (conditional) {
        // The mode is chosen first, then the kind of condition, then the point and the values, in
        // the order in which a user would work through the dialog.
        model.ChooseMode(2);
        model.ChooseConditionObject(1);
        // front() needs at least one entry, so the sample point list must contain a point for
        // these arguments. If the choice yields nothing, the model simply keeps no chosen point.
        if (const auto point = DataSelectChoose(s.points, 0, DataSelectEntries(s.points, 0, 1).front()))
            model.TakeChosenPoint(*point);
        model.forcedValue = 35.5;
        model.startTime = 10;
        model.endTime = 600;
    }
    CFailureEditDlg dlg(model, s.points, s.log);
    // Comes after all changes to the model, so that the controls show the finished state.
    dlg.Load();
    return framed(dlg);
}

QImage dataSelect()
{
    const PointDatabase points = SamplePoints();
    CDataSelectDlg dlg(points, 1);
    // click() runs the connected handlers as a user's click would, whereas merely checking the
    // button would not emit clicked(). The row is selected afterwards, once the list has its
    // contents.
    if (QAbstractButton* ai = dlg.Kinds()->button(0))
        ai->click();
    dlg.List()->setCurrentRow(0);
    return framed(dlg);
}

// The find window over the main window after a search.
QImage findWindow(CDovoApp* app, const char* search)
{
    if (!app || !app->MainFrame())
        return {};
    // The dialog is opened and searched without user input. The tree is expanded after the search
    // because expandAll affects only items already present, and the dialog is hidden after the
    // picture is taken.
    CFindBlockDlg dlg(app->Document());
    dlg.Open(QPoint(0, 0));
    dlg.Combo()->setEditText(QString::fromUtf8(search));
    dlg.Search();
    dlg.Tree()->expandAll();
    QImage picture = framed(dlg);
    dlg.hide();
    return picture;
}

QImage statistics(CDovoApp* app)
{
    if (!app)
        return {};
    CBlockStatDlg dlg(app->Document());
    // Fills the tree first, for the same reason as in findWindow: expanding an empty tree would
    // have no effect on later items.
    dlg.ShowCounts();
    dlg.Tree()->expandAll();
    dlg.resize(440, 560);
    QImage picture = framed(dlg);
    dlg.hide();
    return picture;
}

} // namespace

// Takes a function and not a pointer, so the application is fetched only when a scene runs. Each
// lambda keeps its own copy of the function, and the helpers return an empty image when it yields
// null.
std::vector<Scene> dovoOnlineScenes(std::function<CDovoApp*()> app)
{
    std::vector<Scene> scenes;
    scenes.push_back({"dovo_debug_page1", [app] { return debugView(app(), false); }});
    scenes.push_back({"dovo_debug_page1_not_current", [app] { return debugView(app(), true); }});
    scenes.push_back({"dovo_choose_output", [] {
                          CChooseOutputDlg dlg(55, 2);
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_choose_output_step", [] {
                          CChooseOutputDlg dlg(61, 14);
                          dlg.List()->showPopup();
                          QApplication::processEvents();
                          QImage picture = framed(dlg);
                          // The drop-down list is a top-level window of its own and so is missing
                          // from the picture of the dialog. It is grabbed separately while still
                          // open.
                          const QImage popup = dlg.List()->view()->window()->grab().toImage();
                          dlg.List()->hidePopup();
                          // Places the two side by side with a gap of 12: a dialog 300 wide and a
                          // list 120 wide give 432. The height is the larger of the two.
                          QImage out(picture.width() + popup.width() + 12, std::max(picture.height(), popup.height()),
                                     QImage::Format_RGB32);
                          // A new QImage has undefined pixels, so the gap and the area below the
                          // shorter picture must be filled.
                          out.fill(QColor(200, 205, 215));
                          QPainter p(&out);
                          p.drawImage(0, 0, picture);
                          p.drawImage(picture.width() + 12, 0, popup);
                          return out;
                      }});
    scenes.push_back({"dovo_force_analog", [] {
                          StreamLog log;
                          CForceAnalogDlg dlg(log);
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_release_output", [] {
                          CReleaseOutputDlg dlg({1, 3});
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_message_station_offline", [] {
                          return messageBox("第1号站离线！", "错误", MessageKind::Warning);
                      }});
    scenes.push_back({"dovo_message_no_server_debug", [] {
                          // Under the program's caption.
                          return messageBox("No Server found(OnDebug)", "Dovo", MessageKind::Warning);
                      }});
    scenes.push_back({"dovo_fault_group_add", [] {
                          StreamLog log;
                          CAddFailureGroupDlg dlg(log);
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_fault_group_settings", [app] { return groupSettings(app()); }});
    scenes.push_back({"dovo_fault_group_edit", [app] { return editGroup(app()); }});
    scenes.push_back({"dovo_fault_other_station", [app] { return otherStationRefusal(app()); }});
    scenes.push_back({"dovo_fault_edit_add", [app] { return faultEdit(app(), false); }});
    scenes.push_back({"dovo_fault_edit_condition", [app] { return faultEdit(app(), true); }});
    scenes.push_back({"dovo_data_select", dataSelect});
    scenes.push_back({"dovo_find_ai", [app] { return findWindow(app(), "所有模入量点(AI)"); }});
    scenes.push_back({"dovo_find_am", [app] { return findWindow(app(), "所有数值量点(AM)"); }});
    // A text meant to match nothing, which shows the window after a search without result.
    scenes.push_back({"dovo_find_not_found", [app] { return findWindow(app(), "NOSUCHTAG"); }});
    scenes.push_back({"dovo_statistics", [app] { return statistics(app()); }});
    return scenes;
}

} // namespace dcs::render
