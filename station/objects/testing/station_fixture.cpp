// Point fixtures and the sample picture of the station's picture objects.
#include "station/objects/testing/station_fixture.h"

#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "station/objects/group.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/sol_sector.h"
#include "station/objects/solid_rect.h"

#include <cmath>

namespace dcs::station::test {

namespace {

// Supplies live points without a running station, a picture bound to them and the values of each
// tick. PointFixture fills a database with points 1 to 8 of seven record types, loads it and
// prepares one device block; its setters then look a point up by kind and number and write its
// live fields. SamplePicture refers to points by number alone, and SetSampleTick moves the values
// through the setters, so picture and values stay independent until something draws them together.
template <class Record, class List>
void addPoints(List& list)
{
    for (int n = 1; n <= 8; ++n) {
        auto r = std::make_shared<Record>();
        r->m_pointNumber = n;
        r->m_station = 1;
        list.AddTail(r);
    }
}

// Gives null for a kind that KindOf does not know as well as for a number not loaded. The setters
// then do nothing, so a mistyped number, such as 9, shows up as a value that never changes and not
// as an error.
StationPoint* point(StationPoints& points, int kind, int number)
{
    const auto k = StationPoints::KindOf(kind);
    return k ? points.Find(*k, number) : nullptr;
}

} // namespace

PointFixture::PointFixture() : tables(std::make_unique<StationTables>())
{
    PointDatabase db;
    addPoints<CDataAI>(db.listDataAI);
    addPoints<CDataAM>(db.listDataAM);
    addPoints<CDataDI>(db.listDataDI);
    addPoints<CDataDM>(db.listDataDM);
    addPoints<CDataAO>(db.listDataAO);
    addPoints<CDataDO>(db.listDataDO);
    addPoints<CDataTM>(db.listDataTM);
    points.Load(db);
    // This has to follow Load: before it there are no points to find, and SetAcknowledged would
    // pass over them silently.
    for (int kind : {0, 6, 4, 7})
        for (int n = 1; n <= 8; ++n)
            SetAcknowledged(kind, n, 1);
    tables->PresetBlockTables();
    // The entry is filled after the presets so that they cannot overwrite it. Its station and
    // block number are the ones the packed objects of the sample pictures name.
    BlockValueTable& devices = tables->blockTables[0];
    devices.count = 1;
    devices.entries[0].station = kDeviceBlockStation;
    devices.entries[0].blockNumber = kDeviceBlock;
}

void PointFixture::SetValue(int kind, int number, double value)
{
    if (StationPoint* p = point(points, kind, number))
        p->live.value = value;
}

void PointFixture::SetState(int kind, int number, int state)
{
    if (StationPoint* p = point(points, kind, number))
        p->live.state = state;
}

void PointFixture::SetAcknowledged(int kind, int number, int flag)
{
    if (StationPoint* p = point(points, kind, number))
        p->live.alarmAcknowledged = flag;
}

// Writes straight to the first entry, relying on the constructor to have made that one the device
// block.
void PointFixture::SetDeviceWord(std::int32_t word) { tables->blockTables[0].entries[0].value = word; }

namespace {

namespace code = graphics::type_code;

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlack = Rgb(0, 0, 0);

// Joins limits and colours by index, so the two arrays must be in the same order.
graphics::RangeTable bands(std::array<double, 5> limits, std::array<Color, 5> colours)
{
    graphics::RangeTable t{};
    for (std::size_t i = 0; i < 5; ++i)
        t[i] = {colours[i], limits[i], 0};
    return t;
}

const std::array<Color, 5> kRamp{Rgb(0, 0, 255), Rgb(0, 200, 255), Rgb(0, 200, 0), Rgb(255, 220, 0), Rgb(255, 0, 0)};

template <class T>
std::shared_ptr<T> placed(int typeCode, const CRect& r)
{
    return Placed<T>(typeCode, r, kSampleBackground);
}

// Analog point n of the live-value kinds (AI).
template <class T>
void bindAnalog(T& o, int number)
{
    o.linkKind = 0;
    o.pointKind = 0;
    o.pointNumber = number;
}

// Digital point n (DI), its second point DI m.
template <class T>
void bindDigital(T& o, int linkKind, int number, int second)
{
    o.linkKind = linkKind;
    o.pointKind = 4;
    o.pointNumber = number;
    // The two limits carry the second point here: the high one its kind (4, as pointKind above)
    // and the low one its number.
    o.highLimit = 4.0f;
    o.lowLimit = static_cast<float>(second);
}

graphics::VertexArray star()
{
    graphics::VertexArray v{};
    for (std::size_t i = 0; i < 10; ++i) {
        const double a = -3.14159265 / 2 + static_cast<double>(i) * 3.14159265 / 5;
        const double r = i % 2 ? 0.2 : 0.5;
        v[i] = {static_cast<float>(0.5 + r * std::cos(a)), static_cast<float>(0.5 + r * std::sin(a))};
    }
    return v;
}

// Switches fill, line and flash on together; a caller that wants less turns a flag off afterwards,
// as SamplePicture does for "DI_2".
graphics::StateTableEntry entry(const char* name, int kind, int number, Color fill, Color line, Color flash)
{
    graphics::StateTableEntry e;
    e.name = name;
    e.kind = kind;
    e.number = number;
    e.fillColour = fill;
    e.lineColour = line;
    e.flashColour = flash;
    e.fillOn = e.lineOn = e.flashOn = 1;
    return e;
}

} // namespace

// Makes new objects on each call. Members of a group are handed to the group and not appended
// themselves, and a rectangle that lies under another comes before it in the list.
graphics::DrawObjectList SamplePicture()
{
    graphics::DrawObjectList list;

    // Fill colour by the bands of AI 1.
    auto bandsRect = placed<CSolidRect>(code::CSolidRect, {20, 20, 140, 100});
    bindAnalog(*bandsRect, 1);
    bandsRect->fillRangeOn = 1;
    // AI 1 is 15 + 20 * tick, so ticks 0 to 4 give 15, 35, 55, 75 and 95, one value for each band.
    bandsRect->fillRanges = bands({20, 40, 60, 80, 100}, kRamp);
    bandsRect->lineWidth = 2;
    list.push_back(bandsRect);

    // Moved right by AI 2: 0 to 100 over 80 pixels.
    auto moving = placed<CSolidRect>(code::CSolidRect, {160, 40, 200, 80});
    bindAnalog(*moving, 2);
    moving->moveOn = 1;
    moving->moveHigh = 100.0;
    moving->moveLow = 0.0;
    // 0.8 units per unit of value: AI 2 at 25 (tick 1) means a shift of 20. At 100 the right edge
    // is at 280, short of the next rectangle at 300.
    moving->moveDistance = 80;
    moving->moveDirection = 0;
    moving->fillColour = Rgb(255, 140, 0);
    list.push_back(moving);

    // Static shading.
    auto shaded = placed<CSolidRect>(code::CSolidRect, {300, 20, 420, 100});
    shaded->fillMode = 1;
    shaded->fillStyle = 7;
    shaded->gradientSteps = 8;
    shaded->fillColour = Rgb(0, 64, 128);
    list.push_back(shaded);

    // State table on DI 1 and DI 2, flashing.
    auto table = placed<CSolidRect>(code::CSolidRect, {440, 20, 560, 100});
    bindDigital(*table, 1, 1, 2);
    table->stateTable.on = 1;
    table->stateTable.flashOn = 1;
    table->stateTable.entries[0] = entry("DI_1", 4, 1, Rgb(220, 0, 0), Rgb(255, 255, 0), kWhite);
    table->stateTable.entries[1] = entry("DI_2", 4, 2, Rgb(0, 180, 0), kWhite, kWhite);
    table->stateTable.entries[1].flashOn = 0;
    table->lineWidth = 3;
    list.push_back(table);

    // Digital fill colours of DI 3, blinking while DI 3 is 1.
    auto blinking = placed<CSolEllipse>(code::CSolEllipse, {580, 20, 700, 100});
    // The second point is the same as the first, since a single digital point decides here.
    bindDigital(*blinking, 1, 3, 3);
    blinking->stateColourOn = 1;
    blinking->stateColour0 = Rgb(160, 160, 160);
    blinking->stateColour1 = Rgb(0, 200, 0);
    blinking->blink = 1;
    blinking->blinkState = 1;
    list.push_back(blinking);

    // A star by the open bands of AI 3.
    auto polygon = placed<CSolPolygon>(code::CSolPolygon, {20, 140, 140, 250});
    bindAnalog(*polygon, 3);
    polygon->vertices = star();
    polygon->vertexCount = 10;
    polygon->fillRangeOn = 1;
    // Suited to AI 3, 5 + 10 * tick: 5 lies below the first limit, and each of the next four ticks
    // passes one more.
    polygon->fillRanges = bands({10, 20, 30, 40, 50}, kRamp);
    list.push_back(polygon);

    // A three-position switch of DI 1 and DI 2.
    auto threeWay = placed<CSolRoundRect>(code::CSolRoundRect, {160, 150, 280, 230});
    bindDigital(*threeWay, 2, 1, 2);
    threeWay->roundness = 0.25f;
    // The limits are all 0, so the colours are what tells the rows of this table apart.
    threeWay->borderRanges = bands({0, 0, 0, 0, 0}, {Rgb(255, 0, 0), Rgb(255, 220, 0), Rgb(0, 200, 255), Rgb(0, 200, 0), kBlack});
    list.push_back(threeWay);

    // Bit 0 of the device block.
    auto packed = placed<CSolRoundRect>(code::CSolRoundRect, {300, 150, 420, 230});
    packed->linkKind = 3;
    packed->roundness = 0.5f;
    packed->stateColourOn = 1;
    packed->stateColour0 = Rgb(90, 90, 90);
    packed->stateColour1 = Rgb(255, 220, 0);
    packed->packedStation = kDeviceBlockStation;
    packed->packedType = 0;
    packed->packedBlock = kDeviceBlock;
    // SetSampleTick stores the tick number itself in the device word, so bit 0 is 1 on odd ticks.
    packed->packedBit = 0;
    list.push_back(packed);

    // A horizontal pipe in 3D, and a pie coloured by the open bands of AI 4.
    auto pipe = std::make_shared<CSolSector>();
    pipe->typeCode = code::CSolSector;
    pipe->shapeRect = pipe->position = {440, 150, 700, 180};
    pipe->pointKind = 5;
    pipe->reserved2 = 30;
    // Not the picture's background as in the other objects, so this one is set up by hand instead
    // of through placed.
    pipe->backColour = Rgb(255, 160, 40);
    // LinkKind() is assigned to like a field, as are SectorKind() and FillColourChange() below:
    // these calls set the object's state.
    pipe->LinkKind() = -1;
    list.push_back(pipe);
    auto pie = std::make_shared<CSolSector>();
    pie->typeCode = code::CSolSector;
    pie->shapeRect = pie->position = {440, 190, 540, 290};
    pie->pointKind = 0;
    pie->pointNumber = 4;
    pie->SectorKind() = 1;
    pie->backColour = kSampleBackground;
    pie->LinkKind() = 0;
    pie->FillColourChange() = 1;
    // Uneven limits that still give AI 4 a new band on each tick: 10, 32, 54, 76 and 98 for ticks
    // 0 to 4.
    pie->secondRanges = bands({25, 50, 75, 90, 100}, kRamp);
    list.push_back(pie);

    // A group whose state table on DI 4 recolours its members, flashing.
    auto inner = placed<CSolidRect>(code::CSolidRect, {20, 290, 140, 400});
    inner->fillColour = Rgb(0, 0, 200);
    auto innerEllipse = placed<CSolEllipse>(code::CSolEllipse, {140, 290, 260, 400});
    innerEllipse->fillColour = kWhite;
    auto group = std::make_shared<CGroup>();
    // The rectangle is exactly what the two members cover together, 20 to 140 and 140 to 260
    // across; keep it so when a member is moved.
    group->TakeMembers({inner, innerEllipse}, {20, 290, 260, 400}, kSampleBackground);
    group->linkKind = 1;
    group->stateTable.on = 1;
    group->stateTable.flashOn = 1;
    group->stateTable.entries[0] = entry("DI_4", 4, 4, Rgb(200, 0, 0), Rgb(255, 255, 0), Rgb(255, 0, 255));
    list.push_back(group);

    // A group filled in the background while AI 1 is above 70, blinking above 50.
    auto a = placed<CSolidRect>(code::CSolidRect, {280, 290, 390, 400});
    a->fillColour = Rgb(0, 160, 160);
    auto b = placed<CSolEllipse>(code::CSolEllipse, {390, 290, 500, 400});
    b->fillColour = Rgb(160, 0, 160);
    auto fillGroup = std::make_shared<CGroup>();
    fillGroup->TakeMembers({a, b}, {280, 290, 500, 400}, kSampleBackground);
    fillGroup->linkKind = 0;
    fillGroup->pointKind = 0;
    fillGroup->pointNumber = 1;
    fillGroup->hideOn = 1;
    fillGroup->hideCondition = 0;
    // With AI 1 at 55 on tick 2 the group is past the blink threshold alone; from tick 3 (75) it
    // is past both, so the ticks cover each case.
    fillGroup->hideThreshold = 70.0;
    fillGroup->blink = 1;
    fillGroup->blinkCondition = 0;
    fillGroup->blinkThreshold = 50.0;
    list.push_back(fillGroup);

    // A rectangle beneath one that hides while AI 1 is above 50: it is repainted then.
    auto under = placed<CSolidRect>(code::CSolidRect, {560, 300, 700, 400});
    under->fillColour = Rgb(120, 60, 0);
    list.push_back(under);
    // Lies inside the rectangle before it, with 30 units free at the sides and 20 above and below.
    // AI 1 passes 50 at tick 2, and from then on the lower one should show whole.
    auto hiding = placed<CSolidRect>(code::CSolidRect, {590, 320, 670, 380});
    bindAnalog(*hiding, 1);
    hiding->hideOn = 1;
    hiding->hideCondition = 0;
    hiding->hideThreshold = 50.0;
    hiding->fillColour = Rgb(255, 255, 255);
    list.push_back(hiding);

    // A text, redrawn every tick.
    LogFont font;
    font.height = 16;
    font.faceName = "宋体";
    auto text = std::make_shared<graphics::CText>(CRect{560, 260, 700, 280}, "站画面对象", 560, 262, 1, font, "宋体",
                                                  kWhite, kSampleBackground);
    text->typeCode = code::CText;
    list.push_back(text);
    return list;
}

// Values follow from the tick number and not from the tick before, so ticks can be set in any
// order or repeated with the same result.
void SetSampleTick(PointFixture& p, int tick)
{
    p.SetValue(0, 1, 15.0 + 20.0 * tick);
    p.SetValue(0, 2, 25.0 * tick);
    p.SetValue(0, 3, 5.0 + 10.0 * tick);
    p.SetValue(0, 4, 10.0 + 22.0 * tick);
    p.SetState(4, 1, tick % 2);
    // Changes half as often as DI 1, so ticks 0 to 3 run through all four pairs of DI 1 and DI 2:
    // 00, 10, 01 and 11.
    p.SetState(4, 2, (tick / 2) % 2);
    p.SetState(4, 3, tick % 2);
    // Goes to 1 at tick 1 and stays there, so the group on DI 4 changes state once.
    p.SetState(4, 4, tick >= 1 ? 1 : 0);
    p.SetDeviceWord(tick);
}

} // namespace dcs::station::test
