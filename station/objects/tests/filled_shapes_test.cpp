// The station's filled shapes drawn through the recording context: the colour decision with its
// band rules, state table and digital colours, move, skip rule, the repaints of hidden shapes and
// of groups, shading and the full repaint, the rounded rectangle's corners and the sector's pie
// and 3D figure.
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/type_codes.h"
#include "station/objects/group.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/sol_sector.h"
#include "station/objects/solid_rect.h"
#include "station/objects/station_display.h"
#include "station/objects/tests/editor_sheet.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/objects/testing/station_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace dcs::station {
namespace {

using test::Drawn;
using test::drawn;
using test::fills;
using test::Placed;
namespace code = graphics::type_code;

constexpr Color kBack = 0x404040;
constexpr Color kLine = 0x0000AA;
constexpr Color kFill = 0x00AA00;

graphics::RangeTable bands(std::array<double, 5> limits)
{
    graphics::RangeTable t{};
    for (std::size_t i = 0; i < 5; ++i)
        t[i] = {static_cast<Color>(0xC1 + i), limits[i], 0};
    return t;
}

// An analog shape with line and fill bands at the limits, static colours kLine and kFill.
template <class T>
std::shared_ptr<T> analog(int typeCode, std::array<double, 5> limits, const CRect& r = {0, 0, 100, 100})
{
    auto s = Placed<T>(typeCode, r, kBack);
    s->linkKind = 0;
    s->borderColour = kLine;
    s->fillColour = kFill;
    s->borderRangeOn = s->fillRangeOn = 1;
    s->borderRanges = s->fillRanges = bands(limits);
    return s;
}

// The line and fill colours of the one figure a redraw drew.
template <class T>
std::pair<Color, Color> redrawn(T& s, float v, bool full = false)
{
    s.value = v;
    RecordingContext dc;
    if (full)
        s.Draw(dc);
    else
        s.DrawDynamic(dc);
    const auto calls = drawn(dc);
    if (calls.empty())
        return {0xDEAD, 0xDEAD};
    return {calls.front().line, calls.front().fill};
}

TEST(StationFilledShapes, TheThreeBandRules)
{
    const std::array<double, 5> limits{10, 20, 30, 40, 50};
    auto rect = analog<CSolidRect>(code::CSolidRect, limits);
    auto ellipse = analog<CSolEllipse>(code::CSolEllipse, limits);
    auto polygon = analog<CSolPolygon>(code::CSolPolygon, limits);
    auto round = analog<CSolRoundRect>(code::CSolRoundRect, limits);
    struct Case {
        float v;
        Color rect;           // half-open four limits (rectangle and ellipse, per tick and full)
        Color polygon;        // open five limits (polygon; rounded rectangle per tick)
        Color roundFullLine;  // half-open five limits of the rounded rectangle's full repaint
        Color roundFullFill;
    };
    const Case cases[] = {
        {9.9f, 0xC1, 0xC1, 0xC1, 0xC1}, {10, 0xC2, kFill, 0xC2, 0xC2},  {25, 0xC3, 0xC3, 0xC3, 0xC3},
        {40, 0xC5, kFill, 0xC5, 0xC5},  {45, 0xC5, 0xC5, 0xC5, 0xC5},   {50, 0xC5, kFill, kLine, 0xC5},
        {60, 0xC5, 0xC5, 0xC5, 0xC5},   {1000, 0xC5, 0xC5, 0xC5, 0xC5},
    };
    for (const Case& c : cases) {
        const auto staticLine = [&](Color band) { return band == kFill ? kLine : band; };
        EXPECT_EQ(redrawn(*rect, c.v), std::pair(c.rect, c.rect)) << c.v;
        EXPECT_EQ(redrawn(*ellipse, c.v, true), std::pair(c.rect, c.rect)) << c.v;
        EXPECT_EQ(redrawn(*polygon, c.v), std::pair(staticLine(c.polygon), c.polygon)) << c.v;
        EXPECT_EQ(redrawn(*round, c.v), std::pair(staticLine(c.polygon), c.polygon)) << c.v;
        EXPECT_EQ(redrawn(*round, c.v, true), std::pair(c.roundFullLine, c.roundFullFill)) << c.v;
    }
    // Falling limits (L2 < L1) never take band 2; the last test that holds decides.
    auto falling = analog<CSolidRect>(code::CSolidRect, {10, 5, 30, 40, 50});
    EXPECT_EQ(redrawn(*falling, 4).second, 0xC1u);
    EXPECT_EQ(redrawn(*falling, 7).second, 0xC3u); // v < L1 holds, then L2 <= v < L3
    EXPECT_EQ(redrawn(*falling, 12).second, 0xC3u);
}

TEST(StationFilledShapes, StateTableDigitalAndSwitchColours)
{
    auto r = Placed<CSolidRect>(code::CSolidRect, {0, 0, 100, 100}, kBack);
    r->borderColour = kLine;
    r->fillColour = kFill;
    r->linkKind = 1;
    r->stateTable.on = 1;
    for (std::size_t i = 0; i < 9; ++i) {
        auto& e = r->stateTable.entries[i];
        e.name = i == 2 ? "" : "P" + std::to_string(i);
        e.fillColour = static_cast<Color>(0xF0 + i);
        e.lineColour = static_cast<Color>(0xE0 + i);
        e.flashColour = static_cast<Color>(0xD0 + i);
        e.fillOn = e.lineOn = e.flashOn = 1;
    }
    // Entry 1 (value 2) and entry 3 (no name) are passed over; entry 2 decides before entry 5.
    r->entryValues = {2, 1, 1, 0, 1, 0, 0, 0, 0};
    RecordingContext dc;
    r->DrawDynamic(dc);
    EXPECT_EQ(drawn(dc).front(), (Drawn{"rect 0,0 100,100", 0xE1, 0xF1}));
    // Flashing: the flash colour while the flash phase is not 0.
    r->stateTable.flashOn = 1;
    r->flashPhase = 1;
    EXPECT_EQ(redrawn(*r, 0), std::pair(Color{0xD1}, Color{0xD1}));
    r->flashPhase = 0;
    EXPECT_EQ(redrawn(*r, 0), std::pair(Color{0xE1}, Color{0xF1}));

    // Digital colours over the state table; a first state of 7 takes the colour of other states.
    r->stateTable.on = 0;
    r->stateColourOn = 1;
    r->stateColour0 = 0xA0;
    r->stateColour1 = 0xA1;
    r->digitalState = 7;
    EXPECT_EQ(redrawn(*r, 0).second, 0xA1u);

    // The three-position switch: line band colour C2 for states (1, 0); (1, 2) leaves the fill.
    r->linkKind = 2;
    r->borderRanges = bands({0, 0, 0, 0, 0});
    r->digitalState = 1;
    r->secondDigitalState = 0;
    EXPECT_EQ(redrawn(*r, 0).second, 0xC2u);
    r->secondDigitalState = 2;
    EXPECT_EQ(redrawn(*r, 0).second, kFill);
}

TEST(StationFilledShapes, HidingAndBlinkingPaintTheBackground)
{
    auto r = analog<CSolidRect>(code::CSolidRect, {10, 20, 30, 40, 50});
    r->hideOn = 1;
    r->hideThreshold = 50;
    // The conditions as the shape's sheet offers them: 0 ">", 1 "<=", 2 "报警未确认".
    const std::tuple<int, float, int, bool> conditions[] = {
        {0, 50.0f, 1, false}, {0, 50.5f, 1, true}, {1, 49.5f, 1, true},
        {1, 50.0f, 1, true},  {1, 50.5f, 1, false}, {2, 50.0f, 0, true}, {2, 50.0f, 1, false},
    };
    for (const auto& [condition, v, acknowledged, hidden] : conditions) {
        r->hideCondition = condition;
        r->alarmAcknowledged = acknowledged;
        EXPECT_EQ(redrawn(*r, v) == std::pair(kBack, kBack), hidden) << condition << " " << v << " " << acknowledged;
    }
    r->alarmAcknowledged = 1;
    // Blinking shows the background while the blink phase is 0; an alarm blink needs the alarm.
    r->hideOn = 0;
    r->blink = 1;
    r->blinkCondition = 3;
    r->alarmAcknowledged = 0;
    BlinkPhase(*r) = 0;
    EXPECT_EQ(redrawn(*r, 25), std::pair(kBack, kBack));
    BlinkPhase(*r) = 1;
    EXPECT_EQ(redrawn(*r, 25), std::pair(Color{0xC3}, Color{0xC3}));
    // The full repaint leaves the alarm tests out.
    BlinkPhase(*r) = 0;
    EXPECT_EQ(redrawn(*r, 25, true).second, 0xC3u);
}

TEST(StationFilledShapes, SkipRules)
{
    auto r = analog<CSolidRect>(code::CSolidRect, {10, 20, 30, 40, 50});
    r->blink = 1;
    r->blinkCondition = 3; // blinks on an unacknowledged alarm; the alarm is acknowledged
    RecordingContext first;
    r->DrawDynamic(first);
    EXPECT_FALSE(first.calls.empty()); // the previous states start at -1
    RecordingContext second;
    r->DrawDynamic(second);
    EXPECT_TRUE(second.calls.empty());
    r->secondDigitalState = 1; // a change draws once
    RecordingContext changed;
    r->DrawDynamic(changed);
    EXPECT_FALSE(changed.calls.empty());
    RecordingContext again;
    r->DrawDynamic(again);
    EXPECT_TRUE(again.calls.empty());

    // A digital blink whose state is not met skips the rectangle, not the ellipse; the polygon
    // never skips.
    auto digitalBlink = [](auto& s) {
        s.linkKind = 1;
        s.blink = 1;
        s.blinkState = 1;
        s.secondDigitalState = 0;
        RecordingContext once;
        s.DrawDynamic(once);
        RecordingContext twice;
        s.DrawDynamic(twice);
        return !twice.calls.empty();
    };
    EXPECT_FALSE(digitalBlink(*Placed<CSolidRect>(code::CSolidRect, {0, 0, 10, 10})));
    EXPECT_TRUE(digitalBlink(*Placed<CSolEllipse>(code::CSolEllipse, {0, 0, 10, 10})));
    auto polygon = Placed<CSolPolygon>(code::CSolPolygon, {0, 0, 10, 10});
    polygon->linkKind = 0;
    polygon->blink = 1;
    polygon->blinkCondition = 3;
    RecordingContext p1, p2;
    polygon->DrawDynamic(p1);
    polygon->DrawDynamic(p2);
    EXPECT_FALSE(p2.calls.empty());
}

TEST(StationFilledShapes, MoveErasesTheLastPlaceGrownBy2AndDrawsInTheStaticColours)
{
    auto r = analog<CSolidRect>(code::CSolidRect, {10, 20, 30, 40, 50}, {10, 20, 50, 60});
    r->moveOn = 1;
    r->moveHigh = 100;
    r->moveLow = 0;
    r->moveDistance = 50;
    r->moveDirection = 0;
    RecordingContext dc;
    r->value = 50;
    r->DrawDynamic(dc);
    EXPECT_EQ(drawn(dc), (std::vector<Drawn>{{"rect 8,18 52,62", kBack, kBack}, {"rect 35,20 75,60", kLine, kFill}}));
    EXPECT_EQ(r->moveOrigin, (CRect{35, 20, 75, 60}));

    struct Case {
        double v, upper, lower;
        int direction;
        CRect moved;
    };
    const Case cases[] = {
        {-10, 100, 0, 0, {5, 20, 45, 60}}, {50, 100, 0, 1, {-15, 20, 25, 60}}, {50, 100, 0, 2, {10, -5, 50, 35}},
        {50, 100, 0, 3, {10, 45, 50, 85}}, {50, 7, 7, 0, {10, 20, 50, 60}}, // equal limits: no offset
    };
    for (const Case& c : cases) {
        r->moveHigh = c.upper;
        r->moveLow = c.lower;
        r->moveDirection = c.direction;
        r->value = static_cast<float>(c.v);
        RecordingContext m;
        r->DrawDynamic(m);
        EXPECT_EQ(r->moveOrigin, c.moved) << c.v << " " << c.direction;
    }
    // Another direction draws nothing.
    r->moveDirection = 4;
    RecordingContext none;
    r->DrawDynamic(none);
    EXPECT_TRUE(none.calls.empty());

    // A moving polygon draws its vertices over the moved rectangle.
    auto p = analog<CSolPolygon>(code::CSolPolygon, {1, 2, 3, 4, 5}, {0, 0, 10, 10});
    p->vertexCount = 3;
    p->vertices[1] = {1.0f, 0.0f};
    p->vertices[2] = {0.5f, 1.0f};
    p->moveOn = 1;
    p->moveHigh = 10;
    p->moveLow = 0;
    p->moveDistance = 100;
    p->moveDirection = 3;
    p->value = 1;
    RecordingContext pm;
    p->DrawDynamic(pm);
    EXPECT_EQ(drawn(pm).back().call, "polygon 0,10 10,10 5,20");

    // The full repaint of a moving shape draws it where its tick does, once, in its static colours:
    // nothing at its own rectangle, nothing erased.
    r->moveDirection = 0;
    r->moveHigh = 100;
    r->moveLow = 0;
    r->value = 50;
    r->moveOrigin = {35, 20, 75, 60};
    RecordingContext full;
    r->Draw(full);
    EXPECT_EQ(drawn(full), (std::vector<Drawn>{{"rect 35,20 75,60", kLine, kFill}}));
    auto e = analog<CSolEllipse>(code::CSolEllipse, {1, 2, 3, 4, 5}, {10, 20, 50, 60});
    e->moveOn = 1;
    e->moveLow = 0;
    e->moveHigh = 100;
    e->moveDistance = 50;
    e->value = 80; // 80 % of the distance: 40 to the right
    RecordingContext fullEllipse;
    e->Draw(fullEllipse);
    ASSERT_EQ(drawn(fullEllipse).size(), 1u);
    EXPECT_EQ(drawn(fullEllipse)[0].call, "ellipse 50,20 90,60");
}

// Each of the four filled shapes at (10, 20, 50, 60), its sheet filled by `fill` and closed with
// OK in the editor, stored and read by the station; `check` gets the station's shape.
void EachShapeThroughTheSheet(const std::function<void(graphics::DynamicSheet&)>& fill,
                              const std::function<void(FilledAnimation&, graphics::FilledShape&)>& check)
{
    graphics::VertexArray triangle{};
    triangle[1] = {1.0f, 0.0f};
    triangle[2] = {0.5f, 1.0f};
    const CRect home{10, 20, 50, 60};
    const std::tuple<const char*, int, std::shared_ptr<graphics::FilledShape>> made[] = {
        {"rectangle", code::CSolidRect, std::make_shared<graphics::CSolidRect>(home, kLine, kFill, 1)},
        {"ellipse", code::CSolEllipse, std::make_shared<graphics::CSolEllipse>(home, kLine, kFill, 1)},
        {"rounded rectangle", code::CSolRoundRect,
         std::make_shared<graphics::CSolRoundRect>(home, 0.25f, kLine, kFill, 1)},
        {"polygon", code::CSolPolygon, std::make_shared<graphics::CSolPolygon>(home, triangle, 3, kLine, kFill, 1)},
    };
    for (const auto& [what, typeCode, shape] : made) {
        SCOPED_TRACE(what);
        shape->typeCode = typeCode;
        shape->backColour = kBack;
        const auto read = test::ThroughTheSheet(shape, fill);
        auto* station = dynamic_cast<FilledAnimation*>(read.get());
        auto* record = dynamic_cast<graphics::FilledShape*>(read.get());
        ASSERT_TRUE(station && record);
        check(*station, *record);
    }
}

TEST(StationFilledShapes, MovesAsTheEditorsSheetSetsIt)
{
    // "下限" 0, "上限" 20, "距离" 200 to the right: the whole distance at the upper limit, none at
    // the lower one, in proportion between.
    EachShapeThroughTheSheet(
        [](graphics::DynamicSheet& sheet) {
            sheet.basic.move = true;
            sheet.hideMove.choice = 3; // "模拟量移动"
            sheet.hideMove.movePoint = {"AI-1", 1, 0, 1};
            sheet.hideMove.low = 0;
            sheet.hideMove.high = 20;
            sheet.hideMove.distance = 200;
            sheet.hideMove.direction = 0;
        },
        [](FilledAnimation& station, graphics::FilledShape& record) {
            for (const auto& [v, offset] : {std::pair{20.0f, 200}, std::pair{0.0f, 0}, std::pair{3.0f, 30}}) {
                record.value = v;
                RecordingContext dc;
                EXPECT_EQ(station.RedrawFilled(dc, FilledTraits{}), Redrawn::Moved);
                EXPECT_EQ(record.moveOrigin, (CRect{10 + offset, 20, 50 + offset, 60})) << "value " << v;
            }
        });
}

TEST(StationFilledShapes, HideOnTheDigitalStateChosenInTheEditorsSheet)
{
    // "开关量隐藏" of DI 3 on "1": hidden (in the background colour) while DI 3 is 1, shown while
    // it is 0; and the other way round for "0".
    for (const int chosen : {1, 0}) {
        SCOPED_TRACE(chosen);
        EachShapeThroughTheSheet(
            [chosen](graphics::DynamicSheet& sheet) {
                sheet.basic.hide = true;
                sheet.hideMove.choice = 1; // "开关量隐藏"
                sheet.hideMove.digitalPoint = {"DI-3", 1, 4, 3};
                sheet.hideMove.state = chosen;
            },
            [chosen](FilledAnimation& station, graphics::FilledShape&) {
                for (const int state : {0, 1}) {
                    station.digitalState = station.secondDigitalState = state;
                    RecordingContext dc;
                    station.RedrawFilled(dc, FilledTraits{});
                    const auto calls = drawn(dc);
                    ASSERT_FALSE(calls.empty());
                    EXPECT_EQ(calls.front().fill, state == chosen ? kBack : kFill) << "DI 3 at " << state;
                }
            });
    }
}

TEST(StationFilledShapes, AHiddenShapeRepaintsOverlappingShapesOfItsKind)
{
    StationDisplay display;
    graphics::DrawObjectList list;
    auto hidden = analog<CSolidRect>(code::CSolidRect, {10, 20, 30, 40, 50}, {0, 0, 100, 100});
    hidden->hideOn = 1;
    hidden->hideThreshold = 50;
    auto sameEdges = Placed<CSolidRect>(code::CSolidRect, {0, 20, 100, 80});
    auto inside = Placed<CSolidRect>(code::CSolidRect, {10, 20, 90, 80});
    auto ellipse = Placed<CSolEllipse>(code::CSolEllipse, {10, 20, 90, 80});
    auto same = Placed<CSolidRect>(code::CSolidRect, {0, 0, 100, 100});
    inside->borderColour = 0x11;
    inside->fillColour = 0x22;
    inside->lineWidth = 3;
    list = {hidden, sameEdges, inside, ellipse, same};
    display.mainObjects = &list;
    display.groupRepaintSuppression = 1;
    AttachObjects(list, display);
    hidden->value = 60;
    RecordingContext dc;
    hidden->DrawDynamic(dc);
    EXPECT_EQ(drawn(dc), (std::vector<Drawn>{{"rect 0,0 100,100", kBack, kBack}, {"rect 10,20 90,80", 0x11, 0x22}}));
    EXPECT_EQ(dc.calls[1].pen.width.x, 3);

    // A hidden rounded rectangle repaints rounded rectangles only, with their own corners.
    auto round = analog<CSolRoundRect>(code::CSolRoundRect, {10, 20, 30, 40, 50}, {0, 0, 100, 100});
    round->hideOn = 1;
    round->hideThreshold = 50;
    auto other = Placed<CSolRoundRect>(code::CSolRoundRect, {10, 20, 90, 80});
    other->roundness = 0.5f;
    list = {round, inside, other};
    round->value = 60;
    AttachObjects(list, display);
    RecordingContext rd;
    round->DrawDynamic(rd);
    ASSERT_EQ(drawn(rd).size(), 2u);
    EXPECT_EQ(drawn(rd)[1].call, "roundrect 10,20 90,80 30,30");
}

TEST(StationFilledShapes, OverlapTest)
{
    const CRect shape{0, 0, 100, 100};
    const std::pair<CRect, bool> cases[] = {
        {{10, 20, 90, 80}, true},     {{0, 20, 100, 80}, false},   {{-10, -10, 110, 110}, true},
        {{50, -10, 60, 110}, true},   {{-10, 40, 110, 60}, true},  {{50, 50, 150, 150}, true},
        {{100, 0, 200, 100}, false},  {{-50, 10, 0, 90}, false},   {{0, 0, 100, 100}, false},
    };
    for (const auto& [other, overlaps] : cases)
        EXPECT_EQ(RepaintOverlap(shape, other), overlaps) << other.left << "," << other.top;
}

// A group at (50, 50, 150, 150) holding one static rectangle.
std::shared_ptr<CGroup> groupOver()
{
    auto member = Placed<CSolidRect>(code::CSolidRect, {0, 0, 1, 1});
    member->fillColour = 0x77;
    auto g = std::make_shared<CGroup>();
    g->typeCode = code::CGroup;
    g->TakeMembers({member}, {50, 50, 150, 150}, kBack);
    g->memberRects[0] = {0.5f, 0.5f, 1.0f, 1.0f};
    return g;
}

TEST(StationFilledShapes, OverlappingGroupsAreRepaintedAsTheSuppressionSwitchAllows)
{
    StationDisplay display;
    auto group = groupOver();
    auto rect = analog<CSolidRect>(code::CSolidRect, {10, 20, 30, 40, 50});
    auto ellipse = analog<CSolEllipse>(code::CSolEllipse, {10, 20, 30, 40, 50});
    auto round = analog<CSolRoundRect>(code::CSolRoundRect, {10, 20, 30, 40, 50});
    graphics::DrawObjectList list{rect, ellipse, round, group};
    display.mainObjects = &list;
    AttachObjects(list, display);
    auto repaintsGroup = [&](auto& s) {
        RecordingContext dc;
        s.DrawDynamic(dc);
        return fills(dc, "rect 100,100 150,150") == std::vector<Color>{0x77};
    };
    display.groupRepaintSuppression = 0;
    EXPECT_TRUE(repaintsGroup(*rect));
    EXPECT_TRUE(repaintsGroup(*ellipse));
    EXPECT_FALSE(repaintsGroup(*round));
    display.groupRepaintSuppression = 1;
    EXPECT_FALSE(repaintsGroup(*rect));
    EXPECT_TRUE(repaintsGroup(*ellipse));
    // Unlinked shapes repaint no group.
    ellipse->linkKind = -1;
    EXPECT_FALSE(repaintsGroup(*ellipse));
}

TEST(StationFilledShapes, AGroupHoldingAnAnimatedRectangleThatItOverlapsIsDrawnOnce)
{
    StationDisplay display;
    auto member = analog<CSolidRect>(code::CSolidRect, {10, 20, 30, 40, 50});
    auto g = std::make_shared<CGroup>();
    g->typeCode = code::CGroup;
    g->TakeMembers({member}, {0, 0, 100, 100}, kBack);
    g->memberRects[0] = {0.1f, 0.1f, 0.9f, 0.9f};
    graphics::DrawObjectList list{g};
    display.mainObjects = &list;
    AttachObjects(list, display);
    EXPECT_EQ(member->display, &display);
    RecordingContext dc;
    g->DrawDynamic(dc);
    // The member's full repaint, its redraw, the group repaint's member repaint and its redraw.
    EXPECT_EQ(drawn(dc).size(), 4u);
    EXPECT_FALSE(display.repaintingGroups);
}

TEST(StationFilledShapes, ShadingAndFillPatterns)
{
    auto r = Placed<CSolidRect>(code::CSolidRect, {0, 0, 100, 100});
    r->fillMode = 1;
    r->fillStyle = 7;
    r->gradientSteps = 4;
    r->fillColour = Rgb(128, 0, 0);
    RecordingContext dc;
    r->Draw(dc);
    std::vector<int> reds;
    for (const auto& d : drawn(dc))
        if (d.call.rfind("fillrect", 0) == 0)
            reds.push_back(std::stoi(d.call.substr(d.call.find(" c") + 2)) & 0xFF);
    EXPECT_EQ(reds, (std::vector<int>{128, 189, 250, 189}));
    EXPECT_TRUE(dc.has("fillrect 0,0 100,25 c" + std::to_string(Rgb(128, 0, 0))));
    EXPECT_TRUE(dc.has("fillrect 0,75 100,100 c" + std::to_string(Rgb(189, 125, 125))));
    // One step: one strip in the fill colour.
    r->gradientSteps = 1;
    RecordingContext one;
    r->Draw(one);
    EXPECT_TRUE(one.has("fillrect 0,0 100,100 c" + std::to_string(Rgb(128, 0, 0))));

    // Patterns: hatched with the hatch index as its style, hollow, or the brush in force.
    r->fillStyle = 2;
    r->hatchStyle = 4;
    RecordingContext hatched;
    r->Draw(hatched);
    EXPECT_EQ(hatched.calls.front().brush, (LogBrush{BS_HATCHED, Rgb(128, 0, 0), 4}));
    r->fillStyle = 6;
    RecordingContext hollow;
    r->Draw(hollow);
    EXPECT_EQ(hollow.calls.front().brush.style, BS_NULL);
}

TEST(StationRoundRect, CornersFromTheHeightAndTheSkipRule)
{
    auto r = Placed<CSolRoundRect>(code::CSolRoundRect, {0, 0, 80, 60});
    r->roundness = 0.25f;
    RecordingContext dc;
    r->DrawDynamic(dc);
    EXPECT_EQ(drawn(dc).front().call, "roundrect 0,0 80,60 15,15");
    r->roundness = 0.0f;
    RecordingContext plain;
    r->Draw(plain);
    EXPECT_EQ(drawn(plain).front().call, "roundrect 0,0 80,60 0,0");

    // Blink on an unacknowledged alarm without one, states unchanged: nothing; a change: once.
    // A fresh shape: its first redraw always counts as changed.
    r = Placed<CSolRoundRect>(code::CSolRoundRect, {0, 0, 80, 60});
    r->linkKind = 1;
    r->blink = 1;
    r->blinkState = 2;
    RecordingContext first, second, third;
    r->DrawDynamic(first);
    r->DrawDynamic(second);
    r->digitalState = 1;
    r->DrawDynamic(third);
    EXPECT_FALSE(first.calls.empty());
    EXPECT_TRUE(second.calls.empty());
    EXPECT_FALSE(third.calls.empty());
}

TEST(StationSector, PieByLinkAndSectorKind)
{
    auto s = std::make_shared<CSolSector>();
    s->shapeRect = {0, 0, 100, 80};
    s->backColour = kBack;
    s->borderColour = kLine;
    s->fillColour = kFill;
    s->LinkKind() = 0;
    s->FillColourChange() = 1;
    s->secondRanges = bands({10, 20, 30, 40, 50});
    const std::pair<int, std::string> kinds[] = {
        {1, "pie 0,0 100,80 100,80 0,0"}, {4, "pie 0,0 100,80 100,80 0,0"},
        {2, "pie 0,0 100,80 0,0 100,80"}, {3, "pie 0,0 100,80 0,0 100,80"},
    };
    for (const auto& [kind, call] : kinds) {
        s->SectorKind() = kind;
        s->value = 45;
        RecordingContext dc;
        s->DrawDynamic(dc);
        EXPECT_EQ(drawn(dc), (std::vector<Drawn>{{call, kLine, 0xC5}})) << kind;
    }
    // Another kind keeps the radial points the last drawing set.
    s->SectorKind() = 9;
    s->value = 10; // open rule: no band
    RecordingContext kept;
    s->DrawDynamic(kept);
    EXPECT_EQ(drawn(kept), (std::vector<Drawn>{{"pie 0,0 100,80 0,0 100,80", kLine, kFill}}));

    // Digital: hidden while the first state equals the digital hide state.
    s->LinkKind() = 1;
    s->Hide() = 1;
    s->DigitalHideState() = 1;
    s->digitalState = 1;
    RecordingContext hidden;
    s->DrawDynamic(hidden);
    EXPECT_EQ(drawn(hidden).front().fill, kBack);
    s->digitalState = 0;
    EXPECT_EQ(redrawn(*s, 0).second, kFill);

    // Link kinds 2 and 3: only the hide-or-blink call of the tick redraws, in the static colours.
    s->LinkKind() = 2;
    s->DigitalFillColourOn() = 1;
    RecordingContext tick;
    s->Tick(tick);
    EXPECT_EQ(drawn(tick), (std::vector<Drawn>{{"pie 0,0 100,80 0,0 100,80", kLine, kFill}}));
}

TEST(StationSector, ThreeDFigureOfTheFullRepaint)
{
    CSolSector s;
    s.shapeRect = {0, 0, 100, 20};
    s.pointKind = 5;
    s.reserved2 = 50;
    s.backColour = Rgb(200, 0, 0);
    RecordingContext dc;
    s.Draw(dc);
    ASSERT_EQ(dc.calls.size(), 20u);
    EXPECT_EQ(dc.calls[10].pen.color, Rgb(200, 0, 0));
    EXPECT_EQ(dc.calls[0].pen.color, Rgb(100, 0, 0));
    EXPECT_EQ(dc.calls[19].pen.color, Rgb(110, 0, 0));
    EXPECT_EQ(dc.calls[0].text, "line 0,0 100,0");
    // Highlight percent 150 is held to 100: the last line is the brightest.
    s.reserved2 = 150;
    RecordingContext clamped;
    s.Draw(clamped);
    EXPECT_EQ(clamped.calls[19].pen.color, Rgb(190, 0, 0));
    EXPECT_EQ(clamped.calls[0].pen.color, Rgb(0, 0, 0));
    // Shape kind 0 draws nothing.
    s.pointKind = 0;
    RecordingContext nothing;
    s.Draw(nothing);
    EXPECT_TRUE(nothing.calls.empty());
}

} // namespace
} // namespace dcs::station
