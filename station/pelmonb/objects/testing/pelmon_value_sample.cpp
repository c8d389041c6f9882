// The sample picture of PelmonB's value displays.
#include "station/pelmonb/objects/testing/pelmon_value_sample.h"

#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/data_object.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb::test {

namespace {

namespace code = graphics::type_code;
// These kinds are stored in each object's pointKind and used again in SetValueSampleTick, so an
// object moves only if both sides name the same kind and number.
constexpr int kAI = 0, kDI = 4, kTM = 8;
constexpr Color kWhite = Rgb(255, 255, 255), kBlack = Rgb(0, 0, 0), kYellow = Rgb(255, 230, 0);
// Five colours for the five limits 20 to 100 given in data() and bar(); keep both counts alike.
const std::array<Color, 5> kRamp{Rgb(0, 0, 255), Rgb(0, 200, 255), Rgb(0, 200, 0), Rgb(255, 160, 0), Rgb(255, 0, 0)};

// Appends the object before the caller has filled it in. This works because the list and the
// returned pointer share one object, so later assignments reach the list's entry. T and typeCode
// are passed separately and must name the same class.
template <class T>
std::shared_ptr<T> add(graphics::DrawObjectList& l, int typeCode, int kind, int number, int station = 1)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->backColour = kValueSampleBackground;
    o->station = station;
    o->pointKind = kind;
    o->pointNumber = number;
    l.push_back(o);
    return o;
}

LogFont font(int height)
{
    LogFont f;
    // A negative height asks for the character height, without the internal leading of the cell:
    // font(18) stores -18.
    f.height = -height;
    f.weight = 700;
    f.faceName = "宋体";
    return f;
}

void data(graphics::DrawObjectList& l, CPoint at, int kind, int number, int station, const std::string& unit)
{
    auto d = add<graphics::CData>(l, code::CData, kind, number, station);
    d->textOrigin = at;
    d->font = font(18);
    d->faceName = "宋体";
    d->textColour = kBlack;
    d->backgroundColour = kWhite;
    d->transparent = 0;
    // The unit text alone decides: an empty one clears the flag.
    d->showUnit = unit.empty() ? 0 : 1;
    d->unit = unit;
    d->valueFormat = "%6.2f";
    d->caption2 = "通讯中断";
    d->backgroundBands = {1, kRamp, {20, 40, 60, 80, 100}, {}};
}

// Every bar reads AI 1, so one value drives all directions at once and only the station tells the
// off-line bar apart.
void bar(graphics::DrawObjectList& l, const CRect& r, int direction, int station = 1)
{
    auto b = add<graphics::CBar>(l, code::CBar, kAI, 1, station);
    b->shapeRect = b->position = r;
    b->direction = direction;
    b->barColour = Rgb(0, 160, 0);
    b->backgroundColour = kWhite;
    b->bands = {1, kRamp, {20, 40, 60, 80, 100}, {}};
    b->maxFill = 100;
    b->minValue = 0.0;
    b->maxValue = 100.0;
}

void pointer(graphics::DrawObjectList& l, const CRect& r, int direction, int station = 1)
{
    auto p = add<graphics::CPointer>(l, code::CPointer, kAI, 1, station);
    p->shapeRect = p->position = r;
    p->direction = direction;
    // From a top of 250, 150 units upwards end at 100, level with the top of the upright bars.
    p->travel = 150;
    p->colour = kYellow;
    p->minValue = 0.0;
    p->maxValue = 100.0;
}

void clock(graphics::DrawObjectList& l, CPoint at, const std::string& format)
{
    auto c = add<graphics::CClock>(l, code::CClock, kAI, 0);
    c->shapeRect = c->position = {at.x, at.y, at.x + 10, at.y + 10};
    c->font = font(20);
    c->faceName = "宋体";
    c->secondColour = kYellow;
    c->backgroundColour = kBlack;
    c->transparent = 0;
    c->format = format;
    // A constant instead of the current time, so each call builds the same clock.
    c->time.seconds = 1700000000;
}

void switchText(graphics::DrawObjectList& l, CPoint at, int number, int station)
{
    auto s = add<graphics::CSwitch>(l, code::CSwitch, kDI, number, station);
    s->textOrigin = at;
    s->shapeRect = s->position = {at.x, at.y, at.x + 10, at.y + 10};
    s->font = font(18);
    s->faceName = "宋体";
    // Gives three digits for one-digit numbers only: 2 becomes "DI-002".
    s->pointName = "DI-00" + std::to_string(number);
    s->text0 = "停止";
    s->text1 = "运行中";
    s->transparent = 0;
    s->textColour = kWhite;
    s->backgroundColour = kBlack;
    s->text0Colour = kWhite;
    s->text1Colour = kBlack;
    s->background0 = Rgb(200, 0, 0);
    s->background1 = Rgb(0, 220, 0);
}

graphics::DrawObjectList editorPicture()
{
    graphics::DrawObjectList l;
    // Row 1: a value with its unit, a TM point, an off-line value; the two clocks.
    data(l, {20, 20}, kAI, 1, 1, "MPa");
    data(l, {200, 20}, kTM, 1, 1, "");
    data(l, {330, 20}, kAI, 1, kOfflineStation, "MPa");
    clock(l, {500, 20}, "%I:%M:%S");
    clock(l, {500, 60}, "%Q");
    // Row 2: bars upwards, rightwards, leftwards, downwards, and one off line.
    bar(l, {20, 100, 60, 260}, 0);
    bar(l, {80, 100, 280, 140}, 1);
    bar(l, {80, 160, 280, 200}, 3);
    bar(l, {80, 220, 280, 260}, 2);
    bar(l, {300, 100, 340, 260}, 0, kOfflineStation);
    // The pointers: moving up beside a scale, moving right under one, and one off line.
    pointer(l, {380, 250, 400, 262}, 0);
    // Direction codes differ by class: 2 is rightwards for a pointer but downwards for a bar,
    // whose rightwards is 1.
    pointer(l, {440, 100, 452, 120}, 2);
    pointer(l, {440, 150, 452, 170}, 2, kOfflineStation);
    // Row 3: switches of DI 1 (changing), DI 2 (1) and off line.
    switchText(l, {20, 300}, 1, 1);
    switchText(l, {160, 300}, 2, 1);
    switchText(l, {300, 300}, 3, kOfflineStation);
    return l;
}

} // namespace

// Writes the editor's objects to bytes and loads them back, so the caller gets new objects made by
// PelmonB's registry, holding what the stored record carries rather than what the helpers
// assigned.
graphics::DrawObjectList PelmonValuePicture()
{
    graphics::DrawObjectList objects =
        graphics::LoadDrawList(graphics::StoreDrawList(editorPicture()), PelmonClassRegistry(), "pelmon values");
    // Set on the loaded list, so the extent need not pass through the stored bytes.
    SetDesignExtent(objects, kValueSampleWidth, kValueSampleHeight);
    return objects;
}

// Each value is computed from the tick alone, so ticks may be repeated or set in any order.
// Station 2 is not touched here and keeps the state the fixture gave it.
void SetValueSampleTick(station::test::PointFixture& points, int tick)
{
    points.tables->statusRecords[1].online = 1;
    points.SetValue(kAI, 1, 30.0 * tick);
    // Crosses a full hour between tick 1 (3598) and tick 2 (3601).
    points.SetState(kTM, 1, 3595 + 3 * tick);
    // Expects ticks from 0 upwards; -1 % 2 would give the state -1.
    points.SetState(kDI, 1, tick % 2);
    points.SetState(kDI, 2, 1);
}

} // namespace dcs::station::pelmonb::test
