// Pictures of the display objects and their dialogs: a picture with the data, bar, alarm window,
// clock, conditional pop-up, pointer and tank objects in their states, the point browse dialog on a
// small point database, and every dialog of the display objects.
#include "tools/render_windows/render.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/data_object.h"
#include "graphics/model/display_formats.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/point_browse.h"
#include "graphics/model/tank_object.h"
#include "graphics/ui/alarm_config_dlg.h"
#include "graphics/ui/analog_colour_band_dlg.h"
#include "graphics/ui/bar_dlg.h"
#include "graphics/ui/cond_pop_set_dlg.h"
#include "graphics/ui/data_prop_dlg.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/pointer_dlg.h"
#include "graphics/ui/popup_window_dlg.h"
#include "graphics/ui/time_format_dlg.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>

#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::graphics;
using graphics::ui::DialogServices;

DialogServices displayServices()
{
    DialogServices s;
    s.chooseColour = [](Color c, QWidget*) { return std::optional<Color>(c); };
    s.refuse = [](QWidget*, const std::string&) {};
    s.chooseFont = [](const LogFont& f, QWidget*) { return std::optional<LogFont>(f); };
    return s;
}

// Fills the fields that the point types used here have in common, so T must have these four
// members. The result is a shared pointer because the lists of PointDatabase take their points in
// that form.
template <class T>
std::shared_ptr<T> point(int station, int number, const std::string& tag, const std::string& description)
{
    auto p = std::make_shared<T>();
    p->m_station = station;
    p->m_pointNumber = number;
    p->m_tag = tag;
    p->m_description = description;
    return p;
}

// Built by the lambda on the first call and then kept until the program ends. Every caller gets
// the same object by const reference, so dialogs may refer to it without a question of lifetime,
// and no scene can change it for the next one.
const PointDatabase& sampleDatabase()
{
    static const PointDatabase db = [] {
        PointDatabase d;
        // Station 50 gets a node but no points below, which the scene browsing outputs uses for a
        // station with nothing to list.
        for (int s : {1, 2, 50}) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = s;
            d.listNodeProp.AddTail(node);
        }
        d.listDataAI.AddTail(point<CDataAI>(1, 1, "AI-001", "一号炉膛温度"));
        d.listDataAI.AddTail(point<CDataAI>(1, 2, "AI-002", "一号炉膛压力"));
        d.listDataAI.AddTail(point<CDataAI>(1, 3, "AI-003", "给水流量"));
        // The tag AI-001 occurs on station 1 and again here on station 2. A tag alone therefore
        // does not identify a point in this database; the station is needed too.
        d.listDataAI.AddTail(point<CDataAI>(2, 4, "AI-001", "二号炉膛温度"));
        d.listDataDI.AddTail(point<CDataDI>(1, 5, "DI-001", "给水泵运行"));
        d.headerStrings = {"锅炉", "汽机", "电气"};
        return d;
    }();
    return db;
}

// Sets font, colour and background mode on every call, because the objects drawn in between may
// leave their own settings in dc. The caption then looks the same wherever it comes in the order.
void label(DrawContext& dc, int x, int y, const std::string& text)
{
    dc.SetFont("宋体", 12);
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.SetBackground(false, 0);
    dc.Text(x, y, text);
}

// Only height, weight and face are set and the other fields keep their defaults. 400 is the normal
// weight on the LOGFONT scale.
LogFont font(const std::string& face, int height)
{
    LogFont f;
    f.height = height;
    f.weight = 400;
    f.faceName = face;
    return f;
}

QImage pictureOfDisplayObjects()
{
    // The size has to hold all the fixed coordinates below: the alarm window on the right ends at
    // x = 880 and the last caption starts at y = 520. An object placed further out would be cut
    // off.
    QImage image(900, 560, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});

    // Data objects: transparent, opaque in a chosen font, selected.
    CData plain(20, 20, LogFont{}, "Arial", Rgb(0, 0, 200), 0xFFFFFF, "%5.4f");
    // Left equals right and top equals bottom, so the rectangle gives a position without any
    // extent. The same holds for the two data objects that follow.
    plain.shapeRect = {20, 20, 20, 20};
    plain.Draw(dc);
    CData opaque(20, 60, LogFont{}, "宋体", Rgb(255, 255, 0), Rgb(0, 0, 128), "%5.4f");
    opaque.shapeRect = {20, 60, 20, 60};
    // Switches the background on for this object, so that the dark blue passed to the constructor
    // can show behind the yellow text.
    opaque.transparent = 0;
    opaque.font = font("宋体", 20);
    opaque.pointName = "AI-002";
    opaque.Draw(dc);
    CData chosen(20, 100, LogFont{}, "Arial", Rgb(0, 128, 0), 0xFFFFFF, "%5.4f");
    chosen.shapeRect = {20, 100, 20, 100};
    chosen.selected = 1;
    chosen.Draw(dc);
    label(dc, 20, 130, "动态点: 透明, 不透明, 选中");

    // Bars in the four directions, one with an empty preview range.
    const int barX[] = {220, 270, 320, 420, 540};
    // Passes 0 to 3 show one direction each. Pass 4 repeats direction 0 with a maximum of 0, the
    // case in which there is no span to scale the value in.
    for (int d = 0; d < 5; ++d) {
        // Directions 0 and 2 and the extra bar are upright, 30 wide and 100 high; 1 and 3 lie
        // flat, 90 wide and 30 high. For d = 3 this gives x from 420 to 510 and y from 40 to 70.
        const CRect r = d == 0 || d == 2 ? CRect{barX[d], 20, barX[d] + 30, 120}
                        : d == 4         ? CRect{barX[d], 20, barX[d] + 30, 120}
                                         : CRect{barX[d], 40, barX[d] + 90, 70};
        CBar bar(r, 0, 0xFFFFFF, "");
        // 4 is only a loop index and not a direction, so it is turned back into 0 before it
        // reaches the bar.
        bar.direction = d == 4 ? 0 : d;
        bar.barColour = Rgb(0, 160, 0);
        bar.backgroundColour = Rgb(255, 255, 255);
        bar.previewMax = d == 4 ? 0.0f : kBarPreviewMax;
        // All bars carry the same value, so the differences in the picture come from direction,
        // range and selection alone.
        bar.value = kBarPreviewValue;
        bar.selected = d == 1 ? 1 : 0;
        bar.Draw(dc);
    }
    label(dc, 220, 130, "棒图: 向上 向右(选中) 向下 向左 最大=最小");

    // Alarm window: six lines of titles; a window lower than one line.
    CAlarm alarm({20, 170, 620, 262});
    // Zero is black, against which the red alarm and green recovery colours stand out.
    alarm.backgroundColour = 0;
    alarm.alarmColour = Rgb(255, 0, 0);
    alarm.recoveryColour = Rgb(0, 255, 0);
    alarm.Draw(dc);
    CAlarm low({640, 170, 880, 182});
    low.Draw(dc);
    label(dc, 20, 268, "报警窗口 (右: 低于一行)");

    // Clocks of three formats, one opaque and one selected.
    const std::int64_t when = 1700000000;
    const int formats[] = {5, 1, 3};
    for (int k = 0; k < 3; ++k) {
        // The rows are 30 apart, at y = 300, 330 and 360. The position is passed twice, as a
        // rectangle without extent and as a point, and both must agree.
        CClock clock(CRect{20, 300 + 30 * k, 20, 300 + 30 * k}, 20, 300 + 30 * k, LogFont{}, "Arial", "", Rgb(0, 0, 0),
                     Rgb(255, 255, 200));
        clock.time.seconds = when;
        clock.formatIndex = formats[k];
        // Index and format text are set from the same number so that they stay in step. The
        // dereference requires TimeFormatOf to know each index listed in formats.
        clock.format = *TimeFormatOf(formats[k]);
        clock.transparent = k == 1 ? 0 : 1;
        clock.selected = k == 2 ? 1 : 0;
        clock.Draw(dc);
    }
    label(dc, 20, 392, "时钟: 时:分:秒, 年-月-日，星期一(不透明), 日:时:分:秒(选中)");

    // Conditional pop-up frames, one selected.
    CCondPopDlg pop({400, 300, 460, 360});
    pop.frameColour = Rgb(0, 0, 255);
    pop.Draw(dc);
    CCondPopDlg popSelected({480, 300, 540, 360});
    popSelected.frameColour = Rgb(200, 0, 0);
    popSelected.selected = 1;
    popSelected.Draw(dc);
    label(dc, 400, 370, "条件弹出");

    // Pointers in the four directions.
    for (int d = 0; d < 4; ++d) {
        // Even directions get a rectangle of 40 by 20, odd ones 20 by 40, both centred on (620 +
        // 60 * d, 310) so that the row stays aligned. For d = 1 the rectangle is {670, 290, 690,
        // 330}, with its centre at (680, 310).
        CPointer p(d % 2 == 0 ? CRect{600 + 60 * d, 300, 640 + 60 * d, 320} : CRect{610 + 60 * d, 290, 630 + 60 * d, 330},
                   Rgb(0, 128, 0));
        p.direction = d;
        p.selected = d == 3 ? 1 : 0;
        p.Draw(dc);
    }
    label(dc, 600, 340, "指针: 0 1 2 3(选中)");

    // Tanks: invisible, and selected with its black handles.
    CTank tank;
    // Both tanks have the same size, 100 by 80, so selection is the only difference between them.
    tank.shapeRect = {20, 430, 120, 510};
    tank.Draw(dc);
    CTank tankSelected;
    tankSelected.shapeRect = {160, 430, 260, 510};
    tankSelected.selected = 1;
    tankSelected.Draw(dc);
    label(dc, 20, 520, "储罐: 未选中(不可见), 选中");
    return image;
}

template <class Dialog>
QImage shownDialog(Dialog& d)
{
    return framed(d);
}

} // namespace

std::vector<Scene> displayObjectsScenes()
{
    // Static, so that the scenes can use the list without capturing it and it still exists when
    // they run, after this function has returned.
    static const std::vector<int> stations = StationNumbersOf(sampleDatabase());
    return {
        {"graphics_picture_display_objects", pictureOfDisplayObjects},
        {"graphics_dialog_196_database_browse",
         [] {
             // The tag names the second of the three AI points of station 1, so the dialog opens
             // on an existing point that is not simply the first.
             BrowseState s;
             s.station = 1;
             s.kind = point_kind::AI;
             s.tag = "AI-002";
             graphics::ui::CDatabaseBrowseDlg d(s, sampleDatabase(), stations);
             return shownDialog(d);
         }},
        {"graphics_dialog_196_database_browse_outputs",
         [] {
             // Neither station 50 nor the AO list has any point in the sample database, so this
             // scene shows the dialog with nothing to choose from.
             BrowseState s;
             s.station = 50;
             s.kind = point_kind::AO;
             s.outputsOnly = true;
             graphics::ui::CDatabaseBrowseDlg d(s, sampleDatabase(), stations);
             return shownDialog(d);
         }},
        {"graphics_dialog_160_analog_fore_colour",
         [] {
             // Static data outlives the dialog and keeps its contents between runs, which is why
             // the fields are assigned anew here and not given once at the definition.
             static BandDialogData data;
             data.indices = {9, 10, 12, 14, 0};
             data.values = {10, 20, 30, 40, 50};
             data.pointTag = "AI-001";
             graphics::ui::CAnalogForeColorDlg d(data, displayServices(), sampleDatabase());
             return shownDialog(d);
         }},
        {"graphics_dialog_161_analog_fill_colour_data",
         [] {
             static BandDialogData data;
             data.indices = {15, 11, -1, 13, 7};
             data.ownerType = kDataObjectOwnerType;
             graphics::ui::CAnalogFillColorDlg d(data, displayServices(), sampleDatabase());
             return shownDialog(d);
         }},
        {"graphics_dialog_165_data",
         [] {
             // The dialog works on o.dialog and not on the object, so the preset has to copy the
             // object's state there before the dialog is constructed. The bar, alarm, clock and
             // pointer scenes follow the same order.
             static CData o(0, 0, LogFont{}, "Arial", 0, 0xFFFFFF, "%5.4f");
             PresetDataDialog(o, o.dialog);
             graphics::ui::CDataPropDlg d(o.dialog, displayServices(), sampleDatabase());
             return shownDialog(d);
         }},
        {"graphics_dialog_157_bar",
         [] {
             static CBar o(CRect{0, 0, 20, 100}, 0, 0xFFFFFF, "");
             // Set before the preset; a name given afterwards would not reach the data the dialog
             // is built from.
             o.pointName = "AI-003";
             PresetBarDialog(o, o.dialog);
             graphics::ui::CBarDlg d(o.dialog, displayServices(), sampleDatabase());
             return shownDialog(d);
         }},
        {"graphics_dialog_199_alarm_config",
         [] {
             static CAlarm o(CRect{0, 0, 600, 200});
             // Both filters are given values before the preset, so that the dialog opens on a
             // particular station and group.
             o.stationFilter = 2;
             o.groupFilter = 1;
             PresetAlarmDialog(o, o.dialog);
             graphics::ui::CAlarmConfigDlg d(o.dialog, sampleDatabase());
             return shownDialog(d);
         }},
        {"graphics_dialog_166_time_format",
         [] {
             static CClock o(CRect{}, 0, 0, LogFont{}, "Arial", "", 0, 0);
             PresetTimeFormatDialog(o, o.dialog);
             graphics::ui::CTimeFormatDlg d(o.dialog, displayServices());
             return shownDialog(d);
         }},
        {"graphics_dialog_212_cond_pop",
         [] {
             static CondPopSetData data;
             data.pointName = "DI-001";
             data.condition = 1;
             graphics::ui::CCondPopSetDlg d(data, sampleDatabase());
             return shownDialog(d);
         }},
        {"graphics_dialog_171_popup_window",
         [] {
             // The chooser is given the current directory but is only handed to the dialog here;
             // no file is picked while the picture is made.
             static PopupWindowData data{"pump.wnd", "", 60, 20, 400, 300};
             graphics::ui::CPopupWindowDlg d(data, displayServices(), graphics::ui::StandardWindowFileChooser("."));
             return shownDialog(d);
         }},
        {"graphics_dialog_183_pointer",
         [] {
             static CPointer o(CRect{0, 0, 40, 20}, 0);
             o.pointName = "AI-001";
             PresetPointerDialog(o, o.dialog);
             graphics::ui::CPointerDlg d(o.dialog, displayServices(), sampleDatabase());
             return shownDialog(d);
         }},
    };
}

} // namespace dcs::render
