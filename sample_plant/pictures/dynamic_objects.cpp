// The dynamic objects of the sample's picture of every shape ("图元总览"), drawn with the editor's
// tools and linked to the sample plant's points through their dialogs and the editor's apply steps.
#include "sample_plant/pictures/sample_pictures.h"

#include "graphics/model/combo_colours.h"
#include "graphics/model/type_codes.h"
#include "sample_plant/pictures/picture_objects.h"

#include <array>
#include <functional>

namespace dcs::sample {

using namespace graphics;
namespace code = graphics::type_code;

namespace {

constexpr int kStation = 1;
// The sample points the objects show, as the point browser gives them.
const PointChoice kPressure{"LAB10CP001", kStation, point_kind::AI, 1};   // 0 to 25 MPa
const PointChoice kValve{"LAB10AA101", kStation, point_kind::AO, 41};     // 0 to 100 %
const PointChoice kRunning{"LAB10AP001XB01", kStation, point_kind::DI, 51};
const PointChoice kStart{"LAB10AP001XA01", kStation, point_kind::DO, 61};
const PointChoice kStop{"LAB10AP001XA02", kStation, point_kind::DO, 62};

BrowseState Browsed(const PointChoice& p)
{
    BrowseState b = BrowseOf(p.station, p.number, p.kind, p.name);
    return b;
}

// A colour of the dialogs' colour combo boxes: red, yellow, green, blue, magenta, white, grey.
struct Combo {
    Color colour;
    int entry;
};
Combo ComboColour(int entry) { return {ComboColours()[static_cast<std::size_t>(entry)], entry}; }

// Five bands picked in a band dialog from `low` in steps of `step`: green, yellow, red rising.
void Bands(BandDialogData& d, double low, double step)
{
    const std::array<int, 5> entries{10, 10, 11, 11, 9};
    for (std::size_t i = 0; i < 5; ++i) {
        d.colours[i] = ComboColour(entries[i]).colour;
        d.indices[i] = entries[i];
        d.values[i] = low + step * static_cast<double>(i + 1);
    }
}

// The sheet's "颜色变化" on the pump's running state: `stopped` while it stands, `running` while it
// runs.
std::function<void(DynamicSheet&)> WhileRunning(Color stopped, Color running)
{
    return [stopped, running](DynamicSheet& sheet) {
        sheet.basic.changeColour = true;
        sheet.colour.linkKind = 1;
        sheet.colour.digitalPoint = kRunning;
        sheet.colour.digitalColour0 = stopped;
        sheet.colour.digitalColour1 = running;
    };
}

} // namespace

void AddDynamicObjects(DrawObjectList& list, Color background)
{
    const Color white = Rgb(255, 255, 255), black = Rgb(0, 0, 0), grey = Rgb(160, 160, 160);
    const Color green = Rgb(0, 200, 0), red = Rgb(220, 0, 0), blue = Rgb(0, 102, 204);
    DrawingSetting pen{background, black, white, 1};

    // The feed-water pressure as a number coloured by its bands, the valve command beside it, in
    // the bright green of the start picture's numbers.
    pen.foreground = ComboColour(10).colour;
    pen.fill = black;
    if (auto d = Drawn(list, code::CData, {760, 300, 760, 300}, pen))
        Edited(*d, {.data = [](DataDialogData& dlg) {
                   dlg.browse = Browsed(kPressure);
                   dlg.pointName = kPressure.name;
                   dlg.formatText = "6.2";
                   dlg.transparent = 0;
                   dlg.textBandsOn = 1;
                   Bands(dlg.textBands, 0.0, 4.0);
               }});
    if (auto d = Drawn(list, code::CData, {880, 300, 880, 300}, pen))
        Edited(*d, {.data = [](DataDialogData& dlg) {
                   dlg.browse = Browsed(kValve);
                   dlg.pointName = kValve.name;
                   dlg.formatText = "6.1";
                   dlg.transparent = 0;
               }});
    // The clock.
    pen.foreground = white;
    pen.fill = background;
    if (auto c = Drawn(list, code::CClock, {760, 410, 760, 410}, pen))
        Edited(*c, {.timeFormat = [](TimeFormatData& dlg) { dlg.formatIndex = 0; }});
    // The pump's running state as a text, and its start command on a button's face.
    if (auto s = Drawn(list, code::CSwitch, {760, 340, 760, 340}, pen))
        Edited(*s, {.switchText = [&](SwitchDialogData& dlg) {
                   dlg.text0 = "泵停止";
                   dlg.text1 = "泵运行";
                   dlg.connectionKind = 0;
                   dlg.browse = Browsed(kRunning);
                   dlg.pointName = kRunning.name;
                   dlg.transparent = 0;
                   dlg.colours = {white, black, ComboColour(9).colour, ComboColour(10).colour};
               }});
    if (auto b = Drawn(list, code::CQVButton, {760, 370, 870, 402}, pen))
        Edited(*b, {.button = [](ButtonSheet& sheet) {
                   sheet.basic.buttonText = "启动指令";
                   sheet.dynamic.binding = 0;
                   sheet.dynamic.station = kStart.station;
                   sheet.dynamic.pointKind = kStart.kind;
                   sheet.dynamic.pointNumber = kStart.number;
                   sheet.dynamic.pointName = kStart.name;
                   sheet.dynamic.digital0 = ComboColour(7).colour;
                   sheet.dynamic.digital1 = ComboColour(10).colour;
               }});
    // The pop-up window behind a hot spot over its label.
    pen.foreground = white;
    Drawn(list, code::CText, {890, 376, 990, 396}, pen, {}, "弹出窗口");
    if (auto h = Drawn(list, code::CHot, {885, 370, 990, 402}, pen))
        Edited(*h, {.button = [](ButtonSheet& sheet) {
                   sheet.basic.operation = operation::Mmi;
                   sheet.basic.mmiType = mmi::Window;
                   // "..." chose the window: its name and the size its header gives.
                   sheet.basic.windowFile = "pop.wnd";
                   sheet.basic.windowWidth = kPopupWindowWidth;
                   sheet.basic.windowHeight = kPopupWindowHeight;
                   sheet.basic.popupLeft = 600;
                   sheet.basic.popupTop = 120;
               }});

    // The valve command as a bar and as a pointer beside it.
    if (auto b = Drawn(list, code::CBar, {280, 460, 310, 590}, pen))
        Edited(*b, {.bar = [&](BarDialogData& dlg) {
                   dlg.browse = Browsed(kValve);
                   dlg.pointName = kValve.name;
                   dlg.direction = 0;
                   dlg.bar = ComboColour(12).colour;
                   dlg.barIndex = 12;
                   dlg.background = ComboColour(15).colour;
                   dlg.backgroundIndex = 15;
                   dlg.maxFill = 100;
                   dlg.maxValue = 100.0;
               }});
    pen.foreground = Rgb(255, 200, 0);
    if (auto p = Drawn(list, code::CPointer, {320, 565, 336, 581}, pen))
        Edited(*p, {.pointer = [](PointerDialogData& dlg) {
                   dlg.browse = Browsed(kValve);
                   dlg.pointName = kValve.name;
                   dlg.maxValue = 100.0;
                   dlg.travel = 200;
                   dlg.direction = 0;
               }});

    // The pump running in green (grey while it stands), a shape blinking while the stop command
    // is held, and one moved by the valve command.
    pen.foreground = black;
    pen.fill = grey;
    if (auto r = Drawn(list, code::CSolidRect, {340, 470, 430, 520}, pen))
        Edited(*r, {.sheet = WhileRunning(grey, green)});
    pen.fill = red;
    if (auto e = Drawn(list, code::CSolEllipse, {450, 470, 530, 520}, pen))
        Edited(*e, {.sheet = [](DynamicSheet& sheet) {
                   sheet.basic.blink = true;
                   sheet.blink.choice = 1;
                   sheet.blink.digitalPoint = kStop;
                   sheet.blink.state = 1;
               }});
    pen.fill = blue;
    if (auto m = Drawn(list, code::CSolRoundRect, {560, 540, 600, 580}, pen))
        Edited(*m, {.sheet = [](DynamicSheet& sheet) {
                   sheet.basic.move = true;
                   sheet.hideMove.choice = 3;
                   sheet.hideMove.movePoint = kValve;
                   sheet.hideMove.low = 0.0;
                   sheet.hideMove.high = 100.0;
                   sheet.hideMove.distance = 380;
                   sheet.hideMove.direction = 0;
               }});

    // A line that turns green while the pump runs, and a polyline coloured by the pressure.
    pen.foreground = white;
    pen.penWidth = 3;
    if (auto l = Drawn(list, code::CLine, {560, 480, 760, 480}, pen))
        Edited(*l, {.sheet = WhileRunning(white, green)});
    if (auto f = Drawn(list, code::CFoldLine, {560, 495, 760, 525}, pen,
                       {{560, 525}, {610, 495}, {660, 525}, {710, 495}, {760, 525}}))
        Edited(*f, {.link = [](AnimationLinkData& d) {
                   d.linkKind = 0;
                   d.analogBorderOn = 1;
                   Bands(d.analogForeBands, 0.0, 4.0);
                   d.analogForeBands.browse = Browsed(kPressure);
                   d.analogForeBands.pointTag = kPressure.name;
               }});
}

} // namespace dcs::sample
