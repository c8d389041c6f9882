// Pictures of the switch and the curve objects and their dialogs: a picture with a new trend, an
// older real-time curve, an XY curve and switches (transparent, opaque, packed, selected), and
// dialogs 182, 200, 168 and 159.
#include "tools/render_windows/render.h"

#include "graphics/model/rt_curve.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/xy_curve.h"
#include "graphics/ui/new_rt_curve_dlg.h"
#include "graphics/ui/rt_curve_dlg.h"
#include "graphics/ui/switch_dlg.h"
#include "graphics/ui/xy_curve_dlg.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>

namespace dcs::render {

namespace {

using namespace dcs::graphics;
using graphics::ui::DialogServices;

// Draws switches and curves straight from the model into one captioned image, and grabs the four
// dialogs that edit them. Each dialog scene follows the same order: an object is made, a Preset
// function carries its settings into a dialog data structure, and the dialog is built on that data
// with the services and database made here. The services answer without asking: the colour and
// font choosers return the value they were given, and a refusal is dropped, so no further window
// opens through them. The dialog data is static and preset again on each call.
DialogServices curveServices()
{
    DialogServices s;
    s.chooseColour = [](Color c, QWidget*) { return std::optional<Color>(c); };
    s.refuse = [](QWidget*, const std::string&) {};
    s.chooseFont = [](const LogFont& f, QWidget*) { return std::optional<LogFont>(f); };
    return s;
}

// Built on the first call and kept for the rest of the run, so the reference stays valid for every
// dialog. It holds a single node, station 1, and no points.
const PointDatabase& curveDatabase()
{
    static const PointDatabase db = [] {
        PointDatabase d;
        auto node = std::make_shared<CNodeProp>();
        node->m_station = 1;
        d.listNodeProp.AddTail(node);
        return d;
    }();
    return db;
}

// Sets font, text colour and background each time, because the object drawn just before may have
// left its own in the shared context.
void caption(DrawContext& dc, int x, int y, const std::string& text)
{
    dc.SetFont("宋体", 12);
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.SetBackground(false, 0);
    dc.Text(x, y, text);
}

// Lays the objects out in two rows on one context, each with a caption 5 units below its
// rectangle: the upper curves end at 260 and their captions start at 265.
QImage pictureOfSwitchesAndCurves()
{
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});

    CNewRtCurve trend(CRect{20, 20, 340, 260});
    trend.backColour = 0xFFFFFF;
    trend.Draw(dc);
    caption(dc, 20, 265, "实时曲线 (新建)");

    CRtCurve rt;
    rt.shapeRect = {360, 20, 680, 260};
    rt.backColour = 0xFFFFFF;
    rt.scaleHigh = 100.0f;
    // The three time settings belong together: 50 seconds with a label every 10 gives the 5
    // labels. Change one and the others, as well as the caption, must follow.
    rt.timeLength = 50;
    rt.timeLabelCount = 5;
    rt.labelInterval = 10;
    rt.pens = {{{1, 1, 0, "AI-001"}, {1, 2, 0, "AI-002"}, {1, 3, 0, "AI-003"}, {1, 4, 0, "AI-004"}}};
    rt.Draw(dc);
    caption(dc, 360, 265, "实时曲线 (旧式, 50秒, 5个时间标度)");

    CXYCurve xy(CRect{700, 20, 980, 260});
    xy.backColour = 0xFFFFFF;
    xy.selected = 1;
    xy.Draw(dc);
    caption(dc, 700, 265, "XY关系曲线 (选中)");

    CNewRtCurve zero(CRect{20, 300, 340, 540});
    zero.backColour = 0xFFFFFF;
    // With zero divisions there is no spacing to be had by dividing the plot by the count; this
    // curve shows what Draw makes of that case on both axes.
    zero.xDivisions = 0;
    zero.yDivisions = 0;
    zero.spanIndex = 6;
    zero.Draw(dc);
    caption(dc, 20, 545, "实时曲线: 分割线 0 (文件中), 2小时");

    CXYCurve xyZero(CRect{360, 300, 680, 540});
    xyZero.backColour = 0xFFFFFF;
    // Zero on X only, with 10 on Y, shows the axes separately.
    xyZero.xDivisions = 0;
    xyZero.yDivisions = 10;
    xyZero.xHigh = 100.0f;
    xyZero.Draw(dc);
    caption(dc, 360, 545, "XY关系曲线: X分割线 0, Y 10");

    CSwitch plain(720, 310, 0, LogFont{}, "Arial", Rgb(0, 0, 200), Rgb(255, 255, 0));
    // The rectangle is empty, left equal to right and top to bottom; it gives only the position,
    // not a size.
    plain.shapeRect = {720, 310, 720, 310};
    plain.Draw(dc);
    CSwitch opaque(720, 350, 0, LogFont{}, "宋体", Rgb(255, 255, 255), Rgb(0, 0, 128));
    opaque.shapeRect = {720, 350, 720, 350};
    // Must be switched off explicitly: the switch above leaves this member alone and is the
    // transparent one.
    opaque.transparent = 0;
    opaque.pointName = "DO-002";
    opaque.Draw(dc);
    CSwitch packed(720, 390, 0, LogFont{}, "Arial", Rgb(0, 128, 0), 0xFFFFFF);
    packed.shapeRect = {720, 390, 720, 390};
    packed.connectionKind = switch_link::PackedPoint;
    // The name is put together from the two numbers and goes with the PackedPoint kind set above;
    // set both together.
    packed.pointName = PackedPointName(12, 3);
    packed.selected = 1;
    packed.Draw(dc);
    caption(dc, 720, 430, "开关量: 透明, 不透明, 打包点(选中)");
    return image;
}

} // namespace

// Pairs each file name with a function, so nothing is drawn until a scene's `make` is called.
std::vector<Scene> switchCurveScenes()
{
    return {
        {"graphics_picture_switch_curves", pictureOfSwitchesAndCurves},
        {"graphics_dialog_182_switch",
         [] {
             static SwitchDialogData data;
             CSwitch object(0, 0, 0, LogFont{}, "Arial", 0, 0xFFFFFF);
             PresetSwitchDialog(object, data);
             // Set after the preset, so that the preset cannot replace these four colours.
             data.colours = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 0)};
             graphics::ui::CSwitchDlg d(data, curveServices(), curveDatabase());
             return framed(d);
         }},
        {"graphics_dialog_200_trend_curve",
         [] {
             static TrendDialogData data;
             // The temporary curve only supplies the starting values; the dialog works on `data`.
             PresetTrendDialog(CNewRtCurve(CRect{0, 0, 300, 200}), data);
             graphics::ui::CNewRtCurveDlg d(data, curveServices(), curveDatabase());
             return framed(d);
         }},
        {"graphics_dialog_168_rt_curve",
         [] {
             static RtCurveDialogData data;
             CRtCurve object;
             object.pens[0].pointName = "AI-001";
             PresetRtCurveDialog(object, data);
             graphics::ui::CRtCurveDlg d(data, curveServices(), curveDatabase());
             return framed(d);
         }},
        {"graphics_dialog_159_xy_curve",
         [] {
             static XYCurveDialogData data;
             CXYCurve object(CRect{0, 0, 300, 210});
             // Both names are set before the preset, as a later change to the object would not be
             // carried over by it.
             object.xPoint.pointName = "AI-001";
             object.yPoint.pointName = "AI-002";
             PresetXYCurveDialog(object, data);
             graphics::ui::CXYCurveDlg d(data, curveServices(), curveDatabase());
             return framed(d);
         }},
    };
}

} // namespace dcs::render
