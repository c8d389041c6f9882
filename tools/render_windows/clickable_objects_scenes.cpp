// Pictures of the clickable objects and their windows: hot spots and buttons on a picture, the
// sheets "热点属性" and "按钮属性" in each operation, page 225 and the packed point dialog 211.
#include "tools/render_windows/render.h"

#include "graphics/model/hot_spot.h"
#include "graphics/model/qv_button.h"
#include "graphics/ui/button_sheet.h"
#include "graphics/ui/packed_point_link_dlg.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>

namespace dcs::render {

namespace {

using namespace dcs::graphics;
using graphics::ui::DialogServices;

// Draws hot spots and buttons on a picture, and the property windows that belong to them, as named
// scenes. Most windows come from sheet(), which fills one ButtonSheet record and opens the
// property sheet on it; page 225 and dialog 211 build their data in their own scenes. The refuse
// callback does nothing, so no message window can hold up the drawing.
DialogServices services()
{
    DialogServices s;
    s.refuse = [](QWidget*, const std::string&) {};
    return s;
}

// One list for the sheets and dialog 211, so they all offer the same stations.
const std::vector<int> kStations = {1, 2, 3, 50};

QImage pictureOfClickableObjects()
{
    QImage image(520, 200, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    // The plain and the selected form of each object are drawn in turn; selected has to be set
    // before Draw() to show in the picture.
    CHot hot({20, 20, 100, 70}, Rgb(0, 0, 255));
    hot.Draw(dc);
    CHot hotSelected({120, 20, 200, 70}, Rgb(255, 0, 0));
    hotSelected.selected = 1;
    hotSelected.Draw(dc);
    CQVButton plain({20, 100, 120, 140}, Rgb(0, 0, 0));
    plain.Draw(dc);
    CQVButton chinese({140, 100, 260, 140}, Rgb(255, 255, 255));
    chinese.text = "启动给水泵";
    chinese.faceColour = Rgb(0, 128, 0);
    chinese.faceName = "宋体";
    chinese.Draw(dc);
    CQVButton selected({280, 100, 380, 150}, Rgb(200, 0, 0));
    selected.text = "停止";
    selected.selected = 1;
    selected.Draw(dc);
    return image;
}

// Fills the fields of every operation, whichever one is chosen, so that the page shown has values
// in it. The caller's arguments decide the operation and, for the PU and database pages, the kind.
QImage sheet(int operation, bool button, int puType = 0, int dbKind = 0)
{
    ButtonSheet data;
    data.title = button ? kButtonSheetTitle : kHotSpotSheetTitle;
    // A button's sheet has the dynamic page and a hot spot's does not; hotSpotMode below follows
    // the same flag the other way round.
    data.withDynamicPage = button;
    data.basic.hotSpotMode = button ? 0 : 1;
    data.basic.operation = operation;
    data.basic.puType = puType;
    data.basic.mmiType = mmi::Window;
    data.basic.station = 2;
    data.basic.blockNumber = 12;
    data.basic.page = 3;
    data.basic.pageBlock = 4;
    data.basic.command = "MAO 5.000 1.000";
    data.basic.amplitude = 5;
    data.basic.speed = 1;
    data.basic.buttonText = "启动";
    data.basic.dbKind = dbKind;
    // Kind 5 starts with the third command, index 2; the other kinds start with the first.
    data.basic.commandIndex = dbKind == 5 ? 2 : 0;
    data.basic.dbPointName = "AO-001";
    data.basic.fileShown = "pump.wnd";
    graphics::ui::ButtonPageServices page;
    page.stations = kStations;
    // An empty database shared by later calls; being static, it outlives the sheet.
    static const PointDatabase db;
    graphics::ui::ButtonPropertySheet s(data, services(), page, db);
    return framed(s);
}

} // namespace

// The functions run when a scene is drawn, not when this list is built.
std::vector<Scene> clickableObjectsScenes()
{
    return {
        {"graphics_picture_clickable_objects", pictureOfClickableObjects},
        {"graphics_sheet_hot_spot_mmi", [] { return sheet(operation::Mmi, false); }},
        {"graphics_sheet_hot_spot_pu", [] { return sheet(operation::Pu, false); }},
        {"graphics_sheet_hot_spot_keypad", [] { return sheet(operation::Pu, false, pu_type::Keypad); }},
        {"graphics_sheet_hot_spot_database", [] { return sheet(operation::Database, false); }},
        {"graphics_sheet_button_mmi", [] { return sheet(operation::Mmi, true); }},
        {"graphics_sheet_button_pu", [] { return sheet(operation::Pu, true); }},
        {"graphics_sheet_button_database_ao", [] { return sheet(operation::Database, true, 0, 3); }},
        {"graphics_sheet_button_database_do", [] { return sheet(operation::Database, true, 0, 5); }},
        {"graphics_page_225_dynamic",
         [] {
             ButtonSheet data;
             data.title = kButtonSheetTitle;
             // Without this the sheet would lack the page that is selected below.
             data.withDynamicPage = true;
             data.dynamic.binding = 0;
             data.dynamic.pointName = "DI-001";
             static const PointDatabase db;
             graphics::ui::ButtonPropertySheet s(data, services(), {kStations, {}, {}}, db);
             // Tabs count from 0, so 1 is the second page. It must be chosen before framed() takes
             // the picture.
             s.tabs()->setCurrentIndex(1);
             return framed(s);
         }},
        {"graphics_dialog_211_packed_point_link",
         [] {
             // The record is local, which is enough because the dialog is gone before the function
             // returns.
             PackedPointLinkData data{50, 0, 9, 14};
             graphics::ui::CPackedPointLinkDlg d(data, kStations, services());
             return framed(d);
         }},
    };
}

} // namespace dcs::render
