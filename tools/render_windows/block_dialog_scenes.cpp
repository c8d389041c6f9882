// Pictures of the block parameter dialogs of the control, logic and dynamic blocks and of the
// dialogs they open (pin descriptions, debug-operation panel, forced value), on a document of
// station 1 with a few logic and numeric points.
#include "tools/render_windows/render.h"

#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/blocks/logic/force_digital_dlg.h"
#include "diagram/ui/blocks/logic/pin_description_dlgs.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <string>

namespace dcs::render {

namespace {

using namespace dcs::diagram;

// Draws the parameter dialogs of diagram blocks, and the smaller dialogs that go with them, as
// named scenes. The scenes share one Session, which holds a document, a silent log and a few
// points of station 1. For a block dialog, makeBlockDialog() finds the class by name, creates a
// block, puts it into the document and asks the dialog registry for its dialog; blockDialog() and
// openedList() then turn that into a picture. The log discards its messages, so drawing produces
// no log output.
struct NullLog : Log {
    void Show(const Message&) override {}
};

// Works for any record type that has these four fields. The list receives a shared pointer to a
// new record.
template <class Rec, class List>
void addPoint(List& list, int number, int station, const char* tag, const char* description)
{
    auto r = std::make_shared<Rec>();
    r->m_pointNumber = number;
    r->m_station = station;
    r->m_tag = tag;
    r->m_description = description;
    list.AddTail(r);
}

// Holds the objects the dialogs work on, so it has to outlive any dialog made from it.
struct Session {
    CDovoDoc doc;
    NullLog log;
    PointDatabase points;
    Session()
    {
        // The same station as the points below, so the document and its points belong together.
        doc.m_station = 1;
        addPoint<CDataDM>(points.listDataDM, 81, 1, "XV101_OPN", "一号阀开");
        addPoint<CDataDM>(points.listDataDM, 82, 1, "XV101_CLS", "一号阀关");
        addPoint<CDataDM>(points.listDataDM, 83, 1, "P101_RUN", "一号泵运行");
        addPoint<CDataAM>(points.listDataAM, 71, 1, "LIC101_SP", "汽包水位设定");
        addPoint<CDataAM>(points.listDataAM, 72, 1, "TIC201_SP", "主汽温度设定");
    }
    // The last member, which the scenes of the analog blocks fill with a program folder, stays
    // empty here.
    BlockDialogContext Context() { return BlockDialogContext{doc, log, points, {}}; }
};

// The block's dialog, made on a block placed in the session's document.
std::unique_ptr<CBlockDlg> makeBlockDialog(Session& s, const char* className)
{
    // Comes before the search through BlockClasses(), which relies on the classes being
    // registered. It runs again for each dialog made.
    RegisterBlockClasses();
    for (const DiagramClass& c : BlockClasses()) {
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses, not text.
        if (std::string(c.cls->m_lpszClassName) != className)
            continue;
        // Heights are negative going down: from -100 to -240 is a block 140 high, and it is 70
        // wide.
        std::shared_ptr<CQvObj> obj(c.createFromRect(CRect{100, -100, 170, -240}));
        auto* block = dynamic_cast<CQvRect*>(obj.get());
        const BlockDialogEntry* entry = BlockDialogs().Find(*obj);
        // An object that is not a CQvRect, or a class with no dialog, gives null just like an
        // unknown name. Callers must test for it; they return an empty image.
        if (!block || !entry)
            return {};
        block->m_page = 1;
        block->m_blockNumber = 3;
        block->rectCount = 17;
        // The document takes a share of the block, which the dialog still needs after obj goes out
        // of scope. Each dialog made adds one more block to the shared document.
        s.doc.AddObject(obj);
        return entry->make(*block, s.Context(), nullptr);
    }
    return nullptr;
}

QImage blockDialog(Session& s, const char* className)
{
    const std::unique_ptr<CBlockDlg> dlg = makeBlockDialog(s, className);
    return dlg ? framed(*dlg) : QImage();
}

// The block's dialog with one drop-down list opened (the list is a window of its own, drawn over
// the dialog where it opens).
QImage openedList(Session& s, const char* className, int comboId)
{
    const std::unique_ptr<CBlockDlg> dlg = makeBlockDialog(s, className);
    // Drop-down lists are found by object name, "combo" plus the id, so 1337 looks for
    // "combo1337". A missing dialog and a missing list both end in an empty image.
    auto* combo = dlg ? dlg->findChild<QComboBox*>(QString("combo%1").arg(comboId)) : nullptr;
    if (!combo)
        return {};
    // Taken before the list opens; the two pictures are joined further down.
    const QImage dialog = framed(*dlg);
    combo->showPopup();
    // Lets Qt handle the pending show and layout events, so that the list is ready when it is
    // grabbed.
    QApplication::processEvents();
    // The view is only the inside of the list; its window is the whole popup, frame included.
    QWidget* popup = combo->view()->window();
    const QImage list = popup->grab().toImage();
    // The body sits under the drawn title bar, one pixel in from the left.
    const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - dlg->mapToGlobal(QPoint(0, 0)) +
                      QPoint(1, dialog.height() - dlg->height() - 1);
    // The list may reach past the dialog, so the canvas covers both. A 400 x 300 dialog with a 100
    // x 80 list at (350, 280) needs 450 x 360, and the uncovered part stays white.
    QImage out(std::max(dialog.width(), at.x() + list.width()), std::max(dialog.height(), at.y() + list.height()),
               QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, dialog);
    p.drawImage(at, list);
    p.end();
    combo->hidePopup();
    return out;
}

// For dialogs that need nothing but a log to be built.
template <class Dialog>
QImage description(Session& s)
{
    Dialog d(s.log);
    return framed(d);
}

} // namespace

std::vector<Scene> blockDialogScenes()
{
    // Each function that uses the session captures a copy of this pointer, so the session lives as
    // long as the last such scene.
    auto s = std::make_shared<Session>();
    std::vector<Scene> scenes;
    // The name is captured as a pointer, which stays valid because it points to a string literal.
    for (const char* name :
         {"CControlAnms", "CControlAnmsEx", "CControlDevice", "CControlDeviceEx", "CControlEdevice", "CControlStep",
          "CControlDgms", "CControlSetpoint", "CControlDSetpoint", "CLogicAnd", "CLogicOr", "CLogicNot", "CLogicXor",
          "CLogicSign", "CLogicRstrig", "CLogicDtrig", "CLogicCount", "CLogicComp", "CLogicAlm", "CLogicDpqc",
          "CDelay", "CDiff", "CInteg", "CDtf", "CCycTimer", "CLinearityDgsum"})
        scenes.push_back({QString("block_dlg_%1").arg(name), [s, name] { return blockDialog(*s, name); }});
    scenes.push_back({"block_dlg_CControlDevice_OutM_list", [s] { return openedList(*s, "CControlDevice", 1337); }});
    scenes.push_back({"block_dlg_CAnmsIoDlg", [s] { return description<CAnmsIoDlg>(*s); }});
    scenes.push_back({"block_dlg_CAnmsExIoDlg", [s] { return description<CAnmsExIoDlg>(*s); }});
    scenes.push_back({"block_dlg_CDeviceInputDescDlg", [s] { return description<CDeviceInputDescDlg>(*s); }});
    scenes.push_back({"block_dlg_CDeviceOutputDescDlg", [s] { return description<CDeviceOutputDescDlg>(*s); }});
    scenes.push_back({"block_dlg_CDeviceExInputDescDlg", [s] { return description<CDeviceExInputDescDlg>(*s); }});
    scenes.push_back({"block_dlg_CEdeviceInputDescDlg", [s] { return description<CEdeviceInputDescDlg>(*s); }});
    scenes.push_back({"block_dlg_CEdeviceOutputDescDlg", [s] { return description<CEdeviceOutputDescDlg>(*s); }});
    scenes.push_back({"block_dlg_CStepInputDescDlg", [s] { return description<CStepInputDescDlg>(*s); }});
    // The 17 is the same number that makeBlockDialog() gives its blocks as rectCount.
    scenes.push_back({"block_dlg_CAnmsDebugDlg", [s] {
                          CAnmsDebugDlg d(56, DebugKind::Anms, 17, s->Context());
                          return framed(d);
                      }});
    scenes.push_back({"block_dlg_CAnmsDebugDlg_optimised", [s] {
                          CAnmsDebugDlg d(100, DebugKind::AnmsEx, 17, s->Context());
                          return framed(d);
                      }});
    // Needs no session, so nothing is captured.
    scenes.push_back({"block_dlg_CForceDigitalDlg", [] {
                          CForceDigitalDlg d;
                          return framed(d);
                      }});
    return scenes;
}

} // namespace dcs::render
