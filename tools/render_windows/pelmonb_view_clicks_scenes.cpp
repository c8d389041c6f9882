// Pictures of PelmonB's picture view after operator clicks: a pressed button with its red frame and
// window B opened by another button over the view, and the point information of an AI and a DM point
// right-clicked in the view.
#include "render.h"

#include "graphics/model/type_codes.h"
#include "station/commands/command_clock.h"
#include "station/commands/command_link.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/pelmonb/dialogs/point_info_fill.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/pelmonb/ui/view_action_windows.h"

#include <QApplication>
#include <QPainter>

namespace dcs::render {

namespace {

using namespace station::pelmonb;
namespace code = graphics::type_code;

std::shared_ptr<CQVButton> sceneButton(int index, const CRect& r, int kind, const std::string& caption)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = code::CQVButton;
    b->index = index;
    b->shapeRect = b->position = r;
    b->actionKind = kind;
    b->text = caption;
    b->font.height = -24;
    return b;
}

// Takes a text origin and no rectangle, unlike the value in a hand-placed popup picture. Kind and
// number choose the point of station 1 that is shown.
std::shared_ptr<CData> sceneData(int index, CPoint origin, int kind, int number)
{
    auto d = std::make_shared<CData>();
    d->typeCode = code::CData;
    d->index = index;
    d->textOrigin = origin;
    d->station = 1;
    d->pointKind = kind;
    d->pointNumber = number;
    d->textColour = 0x00FF00;
    d->font.height = -24;
    return d;
}

// Opens a picture through the view fixture, marks one button pressed, clicks the other and pastes
// the window that opens into the view's picture.
QImage viewWithWindowB()
{
    test::PelmonViewFixture f;
    // This button must stay first in the written picture: it is later fetched as object 0 and cast
    // to CQVButton by reference, which throws if another type stands there.
    auto pump = sceneButton(0, {60, 60, 300, 140}, graphics::action::Command, "给水泵启动");
    auto opener = sceneButton(1, {400, 60, 700, 140}, graphics::action::Window, "给水泵窗口");
    opener->windowName = "给水泵.wnd";
    opener->popupRect = {260, 220, 560, 420};
    // Both pictures are written before the view opens, so the click finds the file that the
    // opener's windowName names.
    f.WritePicture("总貌.grap", {pump, opener, sceneData(2, {60, 300}, 0, 1)});
    f.WritePicture("给水泵.wnd", {sceneButton(0, {20, 20, 180, 60}, graphics::action::Command, "增"),
                                  sceneButton(1, {20, 80, 180, 120}, graphics::action::Command, "减"),
                                  sceneData(2, {200, 30}, 0, 1)});
    // The view is a reference obtained from the fixture, so the fixture has to outlive each use of
    // it here.
    CPelmonBView& view = f.Open("总貌.grap");
    station::commands::TcpCommandLink link;
    station::commands::SystemCommandClock clock;
    StreamLog log;
    view.SetActionWindowOpener(
        MakeActionWindowOpener(PelmonPopupServices{f.station, f.Home(), PelmonCommandServices{link, clock, log}}));
    // One tick before the click gives the view point values to show.
    f.Tick();
    // A pressed button shows its red frame; the other button's release opens window B.
    dynamic_cast<CQVButton&>(*view.GetDocument().GetObjectList()[0]).pressed = 1;
    // The opener's middle is 550, 100 in the picture, and the click is at half of that, 275, 50.
    // It fits a view showing the picture at half size, so moving the button or resizing the view
    // means new numbers.
    view.OnLButtonUp(0, 275, 50);
    view.Invalidate();
    QImage image = view.grab().toImage();
    // If the click opened nothing, the view is returned without a window over it.
    if (view.m_popupCount > 0 && view.m_popups[0].window) {
        QWidget& window = *view.m_popups[0].window;
        // No event loop runs here, so pending show and paint events are handled by hand before the
        // window is grabbed.
        for (int tick = 0; tick < 2; ++tick)
            QApplication::processEvents();
        const QImage b = framed(window);
        QPainter p(&image);
        // Half of the popupRect corner 260, 220, the same halving as for the click.
        p.drawImage(QPoint(130, 110), b);
        // Closed while the link, clock and log made above still exist.
        window.close();
    }
    return image;
}

// Needs no view: it makes a bare object with a point address, looks that point up in the fixture's
// database and fills the dialog from the result.
QImage pointInfo(int kind, int number, bool switchObject)
{
    test::PelmonViewFixture f;
    // Both branches are converted to a pointer to the base class because the conditional operator
    // needs one common type.
    auto o = switchObject ? std::shared_ptr<graphics::CDraw>(std::make_shared<CSwitch>())
                          : std::shared_ptr<graphics::CDraw>(std::make_shared<CData>());
    o->typeCode = switchObject ? code::CSwitch : code::CData;
    o->station = 1;
    o->pointKind = kind;
    o->pointNumber = number;
    CPointInfoDlg d;
    // A point that is not found gives an empty PointInfo, so the dialog is still pictured. The
    // information is set before OnInitDialog, which is called directly.
    d.info = ObjectPointInfo(f.station.state.database, *o).value_or(station::ui::PointInfo{});
    d.OnInitDialog();
    return framed(d);
}

} // namespace

std::vector<Scene> pelmonbViewClicksScenes()
{
    return {
        {"pelmonb_view_window_b", [] { return viewWithWindowB(); }},
        {"pelmonb_view_point_info_ai", [] { return pointInfo(0, 1, false); }},
        {"pelmonb_view_point_info_dm", [] { return pointInfo(7, 2, true); }},
    };
}

} // namespace dcs::render
