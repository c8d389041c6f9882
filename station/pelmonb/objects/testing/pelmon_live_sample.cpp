// The sample picture of PelmonB's live objects.
#include "station/pelmonb/objects/testing/pelmon_live_sample.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/hot_spot.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "graphics/model/xy_curve.h"
#include "station/objects/station_canvas.h"
#include "station/objects/station_object.h"
#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/pelmonb/objects/qv_button.h"

#include <array>
#include <cmath>

namespace dcs::station::pelmonb::test {

namespace {

namespace code = graphics::type_code;
// Sets up a small station in memory and a picture that shows it. The constructor fills the point
// database, loads the live points from it, wires the display to the tables and attaches the
// picture's objects, which have been stored and loaded through PelmonB's class registry. After
// that SetTick writes new values and at most one new alarm into the same tables, and Inputs hands
// out the points and tables for the objects' bindings.
constexpr int kAI = 0, kDI = 4;

// Indexed by point number less one: AI 1 has the first text, AI 10 the last.
constexpr std::array<const char*, 10> kDescriptions{"给水流量", "主汽压力", "汽包水位", "炉膛负压", "一次风量",
                                                    "二次风量", "给煤量",   "主汽温度", "再热汽温", "排烟温度"};

// Makes the object with its defaults and gives it the same rectangle as shape and as position. The
// caller sets the rest through the returned pointer, which the list shares.
template <class T>
std::shared_ptr<T> placed(graphics::DrawObjectList& list, int typeCode, const CRect& r)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->shapeRect = o->position = r;
    o->backColour = kPelmonLiveBackground;
    list.push_back(o);
    return o;
}

std::shared_ptr<graphics::CQVButton> button(graphics::DrawObjectList& list, const CRect& r, const char* caption,
                                            Color face)
{
    auto b = placed<graphics::CQVButton>(list, code::CQVButton, r);
    b->text = caption;
    b->faceColour = face;
    b->textColour = 0;
    b->font.height = -14;
    b->font.faceName = b->faceName = "宋体";
    b->actionKind = graphics::action::Picture;
    b->pictureName = "主画面.grap";
    return b;
}

graphics::DrawObjectList editorPicture()
{
    graphics::DrawObjectList l;
    auto alarms = placed<graphics::CAlarm>(l, code::CAlarm, {10, 10, 710, 170});
    alarms->lineCount = 10;
    alarms->backgroundColour = 0;
    alarms->alarmColour = Rgb(255, 0, 0);
    alarms->recoveryColour = Rgb(0, 200, 0);

    auto trend = placed<graphics::CNewRtCurve>(l, code::CNewRtCurve, {10, 180, 400, 440});
    trend->labelColour = Rgb(255, 255, 255);
    trend->chartBackground = 0;
    trend->axisColour = Rgb(128, 128, 128);
    trend->penColours = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 160, 255), Rgb(255, 255, 0)};
    trend->penEnabled = {1, 1, 1, 1};
    trend->scaleHigh = 100.0;
    for (int p = 0; p < 4; ++p) {
        auto& pen = trend->pens[static_cast<std::size_t>(p)];
        // The fourth pen names station 2, the others station 1; this has to agree with the
        // stations the constructor gives to AI 1 to AI 4.
        pen = {p == 3 ? 2 : 1, p + 1, kAI, "AI" + std::to_string(p + 1)};
        trend->penHighs[static_cast<std::size_t>(p)] = 100.0;
    }

    auto xy = placed<graphics::CXYCurve>(l, code::CXYCurve, {410, 180, 690, 440});
    xy->borderColour = Rgb(255, 255, 255);
    xy->backgroundColour = 0;
    xy->curveColour = Rgb(0, 255, 128);
    xy->axisColour = Rgb(128, 128, 128);
    xy->xHigh = 100.0f;
    xy->xPoint = {1, 5, kAI, "AI5"};
    xy->yPoint = {1, 6, kAI, "AI6"};

    button(l, {10, 455, 110, 495}, "启动", Rgb(0, 160, 0));
    button(l, {120, 455, 220, 495}, "停止", Rgb(200, 0, 0));
    auto valve = button(l, {230, 455, 330, 495}, "阀门", Rgb(192, 192, 192));
    valve->pointKind = kDI;
    valve->pointNumber = 1;
    valve->colourLink = 1;
    valve->colour0 = Rgb(128, 128, 128);
    valve->colour1 = Rgb(255, 200, 0);
    placed<graphics::CHot>(l, code::CHot, {340, 455, 440, 495})->frameColour = Rgb(255, 255, 255);
    auto pop = placed<graphics::CCondPopDlg>(l, code::CCondPopDlg, {560, 455, 700, 495});
    pop->frameColour = Rgb(255, 255, 0);
    pop->selected = 1;
    pop->windowName = "报警一.wnd";
    pop->pointKind = kDI;
    pop->pointNumber = 2;
    pop->condition = 1;
    // The editor stores the plot rectangles that its drawing computed.
    station::StationCanvas canvas;
    canvas.Resize({kPelmonLiveWidth, kPelmonLiveHeight}, kPelmonLiveBackground);
    // Comes after the last object is placed and before the list is stored, because drawing writes
    // into the objects. The canvas itself is not needed afterwards.
    canvas.Repaint(l, kPelmonLiveBackground);
    return l;
}

} // namespace

// The order matters: points are loaded from a database that is already full, and objects are
// attached once the display has its tables. The display keeps addresses of this sample's own
// members, so the sample must stay where it was constructed for as long as its objects are used.
PelmonLiveSample::PelmonLiveSample() : tables(std::make_unique<StationTables>())
{
    for (int n = 1; n <= 10; ++n) {
        auto r = std::make_shared<CDataAI>();
        r->m_pointNumber = n;
        // AI 4 alone belongs to station 2, which is not marked online below.
        r->m_station = n == 4 ? 2 : 1;
        r->m_tag = "AI" + std::to_string(n);
        r->m_description = kDescriptions[static_cast<std::size_t>(n - 1)];
        r->m_highLimit = 80;
        r->m_lowLimit = 20;
        r->m_highHighLimit = 90;
        r->m_lowLowLimit = 10;
        database.listDataAI.AddTail(r);
    }
    for (int n = 1; n <= 2; ++n) {
        auto r = std::make_shared<CDataDI>();
        r->m_pointNumber = n;
        r->m_station = 1;
        r->m_tag = "DI" + std::to_string(n);
        r->m_alarmValue = 1;
        database.listDataDI.AddTail(r);
    }
    points.Load(database);
    tables->statusRecords[1].online = 1;
    display.alarms = {&database, &points, &newAlarms, &displayed};
    objects = graphics::LoadDrawList(graphics::StoreDrawList(editorPicture()), PelmonClassRegistry(), "pelmon live sample");
    AttachObjects(objects, display);
    // Done on the loaded objects, since the cast looks for PelmonB's button class and the editor's
    // buttons are of another type. The button is found by its caption, so the text here must match
    // the one in editorPicture.
    for (const auto& o : objects)
        if (auto* b = dynamic_cast<CQVButton*>(o.get()); b && b->text == "停止")
            b->raised = 0; // held down
}

void PelmonLiveSample::SetTick(int tick)
{
    const double t = tick;
    // Entry n - 1 is the value of AI n. AI 4 stays at 120, above its pen's high of 100. AI 5 and
    // AI 6 follow cosine and sine of the same angle, so the X-Y curve closes its loop after about
    // 94 ticks.
    const std::array<double, 10> values{50 + 40 * std::sin(t / 10), 40 + t / 2, 70 + 20 * std::cos(t / 7), 120,
                                        50 + 40 * std::cos(t / 15), 50 + 40 * std::sin(t / 15), 85, 15, 95, 50};
    for (int n = 1; n <= 10; ++n) {
        PointLive& live = points.Find(PointKind::AI, n)->live;
        live.value = values[static_cast<std::size_t>(n - 1)];
    }
    // AI 6 is the Y of the X-Y curve: scaled to 0..1.
    points.Find(PointKind::AI, 6)->live.value = 0.5 + 0.4 * std::sin(t / 15);
    // Integer division holds each state for 20 ticks: 0 for ticks 0 to 19, 1 for 20 to 39, then 0
    // again.
    points.Find(PointKind::DI, 1)->live.state = (tick / 20) % 2;
    // Emptied at every tick, so a new alarm is offered for one tick only. The status and time
    // written to a point below stay there, so a caller who wants all ten alarms has to step
    // through ticks 1 to 10.
    newAlarms.count = 0;
    if (tick < 1 || tick > 10)
        return;
    PointLive& live = points.Find(PointKind::AI, tick)->live;
    // Tick 8 finds AI 8 at 15, below 20, and gives 0x48; tick 4 finds AI 4 at 120 and gives 0x44.
    // The value must already be written for this tick.
    live.status = 0x40 | (live.value < 20 ? 0x08 : 0x04);
    // Seconds since midnight: tick 5 gives 30605, which is 08:30:05.
    live.alarmTime = 8 * 3600 + 30 * 60 + tick;
    AlarmEntry& e = newAlarms.entries[static_cast<std::size_t>(newAlarms.count++)];
    // The first slot is reused by each alarm, so it is reset before the new fields go in.
    e = AlarmEntry{};
    e.pointNumber = tick;
    e.pointKind = kAI;
    e.status = live.status;
    e.alarmTime = live.alarmTime;
}

} // namespace dcs::station::pelmonb::test
