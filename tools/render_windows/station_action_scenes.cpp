// Pictures of the station's action and list objects: an alarm list after two ticks of alarms
// (one line back to normal), push buttons in their faces (grey without a face colour, following a
// point, the mode buttons, one pressed), an invisible hot spot and condition pop-up, and the
// confirmation dialog with a Chinese prompt.
#include "tools/render_windows/render.h"

#include "graphics/model/object_list.h"
#include "graphics/model/type_codes.h"
#include "pointdb/point_database.h"
#include "station/core/alarm_table.h"
#include "station/objects/alarm_list.h"
#include "station/objects/cond_pop.h"
#include "station/objects/display_tick.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/objects/rt_curve.h"
#include "station/objects/trend_curve.h"
#include "station/objects/xy_curve.h"
#include "station/objects/station_display.h"
#include "station/objects/testing/station_fixture.h"
#include "station/ui/confirm_dlg.h"

#include <cmath>

namespace dcs::render {

namespace {

using namespace dcs::station;
namespace code = graphics::type_code;

// Draws three pictures of station objects offscreen and offers them as named scenes. The two
// canvas pictures take the same path: objects are filled in and collected in a draw list,
// AttachObjects ties the list to a StationDisplay, the canvas is sized and repainted, and
// RunDisplayTick then animates the list before the image is taken. The alarm picture drives its
// ticks through an alarm table and live point data, the curve picture through the point fixture's
// values, while the dialog is only initialised and framed. Each picture builds its own objects and
// data, so the scenes can be made in any order.
constexpr Color kBackground = 0xC0C0C0;

// Sets only what the buttons have in common; face colour, point link and pressed state are left at
// their defaults for the caller to change afterwards. `kind` may come from graphics::action or
// from button_action, as both sets of codes go into the one actionKind member.
std::shared_ptr<CQVButton> Button(const CRect& r, const std::string& caption, int kind)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = code::CQVButton;
    b->shapeRect = r;
    b->text = caption;
    b->actionKind = kind;
    b->font.height = -14;
    b->faceName = "宋体";
    return b;
}

// Runs three ticks on one canvas: the first brings three alarms, the second two more, and the
// third none, only a changed value. The picture is what the canvas holds after the last one.
QImage actionPicture()
{
    PointDatabase db;
    // Entry 0 is empty in both arrays so that the index equals the point number, which runs from 1
    // to 5.
    const char* tags[] = {"", "LT101", "PT205", "FT310", "TE412", "PT501"};
    const char* texts[] = {"", "汽包水位", "主汽压力过高报警信号测点名称较长的描述", "给水流量", "炉膛温度", "除氧器压力"};
    for (int n = 1; n <= 5; ++n) {
        auto r = std::make_shared<CDataAI>();
        r->m_pointNumber = n;
        r->m_station = 1;
        r->m_tag = tags[n];
        r->m_description = texts[n];
        r->m_alarmLevel = 1;
        // With limits of 20 and 80, the 85.5 raised later for point 1 is too high and the 12.25
        // for point 2 too low.
        r->m_highLimit = 80;
        r->m_lowLimit = 20;
        db.listDataAI.AddTail(r);
    }
    // The digital point also has number 1. It is told apart from analog point 1 by its kind, so a
    // lookup needs both.
    auto di = std::make_shared<CDataDI>();
    di->m_pointNumber = 1;
    di->m_station = 1;
    di->m_tag = "XS001";
    di->m_description = "给水泵跳闸";
    db.listDataDI.AddTail(di);
    StationPoints points;
    // Loaded once both lists are filled. The raise lambda uses the point it finds at once, so
    // every kind and number raised below needs a record here.
    points.Load(db);
    NewAlarmTable table;
    DisplayedAlarmList displayed;
    StationDisplay display;
    // The display gets the addresses of these locals, so they must live until the last tick is
    // done.
    display.alarms = {&db, &points, &table, &displayed};

    auto alarm = std::make_shared<CAlarm>();
    alarm->typeCode = code::CAlarm;
    alarm->shapeRect = {10, 10, 890, 150};
    alarm->lineCount = 8;
    alarm->backgroundColour = 0x000000;
    alarm->alarmColour = 0x0000FF;
    alarm->recoveryColour = 0x00FF00;

    graphics::DrawObjectList objects;
    objects.push_back(alarm);
    auto plain = Button({20, 190, 140, 225}, "返回", graphics::action::Picture);
    auto pump = Button({160, 190, 280, 225}, "给水泵", graphics::action::Command);
    pump->faceColourStored = true;
    pump->colourLink = 1;
    pump->colour0 = 0x00A000;
    pump->colour1 = 0x0000D0;
    pump->textColour = 0xFFFFFF;
    // Kind 4, number 1 is the digital point XS001. Its state is set to 1 before the first tick,
    // which gives the button's two colours a state to follow.
    pump->pointKind = 4;
    pump->pointNumber = 1;
    auto operate = Button({300, 190, 420, 225}, "操作方式", button_action::OperateMode);
    auto window = Button({440, 190, 560, 225}, "点窗口方式", button_action::PointWindowMode);
    auto pressed = Button({580, 190, 700, 225}, "报警确认", graphics::action::Acknowledge);
    pressed->faceColourStored = true;
    pressed->faceColour = 0xE0E0A0;
    // Clearing `raised` gives the pushed-in face without any click.
    pressed->raised = 0;
    for (const auto& b : {plain, pump, operate, window, pressed})
        objects.push_back(b);
    auto hot = std::make_shared<CHot>();
    hot->typeCode = code::CHot;
    hot->shapeRect = {720, 190, 880, 225};
    hot->frameColour = 0x0000FF;
    objects.push_back(hot);
    auto pop = std::make_shared<CCondPopDlg>();
    pop->typeCode = code::CCondPopDlg;
    pop->shapeRect = {720, 240, 880, 270};
    pop->frameColour = 0x0000FF;
    objects.push_back(pop);
    // Attached after the last push_back, so that the whole list is tied to the display before it
    // is painted or ticked.
    AttachObjects(objects, display);

    StationCanvas canvas;
    canvas.Resize({900, 290}, kBackground);
    // The main view paints no object whose type code is 30 or more.
    canvas.Repaint(objects, kBackground, [](const graphics::CDraw& o) { return o.typeCode < 30; });
    // Makes an alarm in both places: the live point gets the status, time and value, and a new
    // table entry gets the same status and time. Kind 4 stores its value as an integer state,
    // other kinds as a number.
    const auto raise = [&](int kind, int number, int status, double value, int time) {
        StationPoint* p = points.Find(*StationPoints::KindOf(kind), number);
        p->live.status = status;
        p->live.alarmTime = time;
        if (kind == 4)
            p->live.state = static_cast<int>(value);
        else
            p->live.value = value;
        // Takes the next free entry and moves the count on, so the first three alarms fill entries
        // 0 to 2. The entry is cleared first because a tick resets only the count, leaving the
        // earlier contents in place.
        AlarmEntry& e = table.entries[static_cast<std::size_t>(table.count++)];
        e = AlarmEntry{};
        e.digital = kind == 4 ? 1 : 0;
        e.pointNumber = number;
        e.pointKind = kind;
        e.status = status;
        e.alarmTime = time;
    };
    // Serves only to supply the tables StationInputs asks for; the points come from the database
    // above.
    test::PointFixture unused;
    const auto tick = [&] {
        StationInputs inputs(points, *unused.tables);
        RunDisplayTick(objects, inputs, canvas);
        // Emptying the table after each tick means the next one is given only the alarms raised
        // since: three, then two, then none.
        table.count = 0;
    };
    // Times are seconds since midnight: 8 * 3600 + 12 * 60 + 5 is 29525, or 08:12:05.
    raise(0, 1, 0x44, 85.5, 8 * 3600 + 12 * 60 + 5);
    raise(0, 2, 0x48, 12.25, 8 * 3600 + 12 * 60 + 5);
    raise(4, 1, 0x40, 1, 8 * 3600 + 12 * 60 + 6);
    tick();
    raise(0, 3, 0x50, 95, 8 * 3600 + 13 * 60 + 40);
    raise(0, 5, 0x41, 0, 8 * 3600 + 14 * 60);
    tick();
    // The water level is back inside its limits.
    points.Find(PointKind::AI, 1)->live.value = 50;
    tick();
    return canvas.Image();
}

// A trend of three pens (one beyond its high limit, one on an off-line station) after 120 ticks,
// an X-Y curve tracing a loop, and the older curve as painted.
QImage curvesPicture()
{
    graphics::DrawObjectList objects;
    auto trend = std::make_shared<CNewRtCurve>();
    trend->typeCode = code::CNewRtCurve;
    trend->shapeRect = {10, 10, 460, 300};
    trend->backColour = kBackground;
    trend->scaleHigh = 100.0;
    trend->spanIndex = 1;
    trend->sampleDivider = 1;
    const char* names[] = {"LT101", "PT205", "FT310"};
    const Color colours[] = {0x0000FF, 0x00C000, 0xFFFF00};
    for (int p = 0; p < 3; ++p) {
        TrendPen& pen = trend->trendPens[static_cast<std::size_t>(p)];
        pen.enabled = 1;
        pen.colour = colours[p];
        // Pens 1 and 2 read points 1 and 2 of station 1; the third reads point 3 of station 7.
        pen.point = {p == 2 ? 7 : 1, p + 1, 0, names[p]};
        pen.high = 100.0;
    }
    objects.push_back(trend);
    auto xy = std::make_shared<CXYCurve>();
    xy->typeCode = code::CXYCurve;
    xy->shapeRect = {480, 10, 790, 300};
    xy->backColour = kBackground;
    xy->xHigh = 100.0f;
    // The Y scale ends at 1 because point 5 swings between 0.1 and 0.9, while point 4 swings
    // between 10 and 90 on an X scale of 100.
    xy->yHigh = 1.0f;
    xy->xPoint = {1, 4, 0, "FT400"};
    xy->yPoint = {1, 5, 0, "PT500"};
    objects.push_back(xy);
    auto old = std::make_shared<CRtCurve>();
    old->shapeRect = {10, 320, 790, 500};
    old->backColour = kBackground;
    old->scaleHigh = 50.0f;
    old->timeLength = 300;
    old->labelInterval = 60;
    old->pens[0].pointName = "AI-101";
    old->pens[1].pointName = "AI-102";
    objects.push_back(old);

    StationDisplay display;
    AttachObjects(objects, display);
    StationCanvas canvas;
    canvas.Resize({830, 510}, kBackground);
    canvas.Repaint(objects, kBackground);
    // The plot rectangles are the paint's: the histories start along them.
    trend->ResetHistories();
    xy->ResetTrace();
    test::PointFixture points;
    // Station 1 carries the first two pens and both X-Y points. Station 7 is not marked here,
    // which leaves the third pen off line.
    points.tables->statusRecords[1].online = 1;
    for (int tick = 0; tick < 120; ++tick) {
        // Runs from 0 to 11.9, nearly two periods of sin(t) but just under one of cos(t / 2); that
        // ratio shapes the X-Y loop.
        const double t = tick / 10.0;
        points.SetValue(0, 1, 50 + 30 * std::sin(t));
        // Climbs by 0.5 a tick: exactly 100 at tick 80, over the pen's high limit from tick 81,
        // and 119.5 at the end.
        points.SetValue(0, 2, 60 + tick * 0.5);
        points.SetValue(0, 3, 30 + 10 * std::cos(t / 2));
        points.SetValue(0, 4, 50 + 40 * std::cos(t / 2));
        points.SetValue(0, 5, 0.5 + 0.4 * std::sin(t));
        RunDisplayTick(objects, points.Inputs(), canvas);
    }
    return canvas.Image();
}

QImage confirmDialog()
{
    station::ui::CConfirmDlg d;
    d.prompt = "确认启动1号给水泵吗？";
    // Called by hand because the dialog is grabbed without being run; the prompt is assigned first
    // so that it is there when the dialog initialises.
    d.OnInitDialog();
    return framed(d);
}

} // namespace

std::vector<Scene> stationActionScenes()
{
    return {{"station_alarm_list_buttons", actionPicture},
            {"station_curves", curvesPicture},
            {"station_confirm_dialog", confirmDialog}};
}

} // namespace dcs::render
