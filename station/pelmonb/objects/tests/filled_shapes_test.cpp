// PelmonB's filled shapes built from the editor's records and ticked against a fake station, drawn
// through the recording context: the band rules, the countdown and the skips, hiding and blinking
// by value, by the second state and by an unacknowledged alarm, the move, the static looks
// (patterns, graded fills, corners, the sector's 3D figures) and the guards of their divisions.
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/sol_sector.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace dcs::station::pelmonb {
namespace {

using station::test::drawn;
using station::test::kNoFill;
using test::ThroughRecord;
using test::Window;
namespace code = graphics::type_code;

constexpr Color kBack = 0x404040;
constexpr Color kLine = 0x0000AA;
constexpr Color kFill = 0x00AA00;
constexpr int kAI = 0, kDI = 4;

// An editor's shape of the class with its type code, rectangle, colours and background, bound to
// AI 1 (link kind -1 until a test sets one).
template <class T>
std::shared_ptr<T> editorShape(int typeCode, const CRect& r = {0, 0, 100, 100})
{
    auto s = std::make_shared<T>();
    s->typeCode = typeCode;
    s->shapeRect = s->position = r;
    s->backColour = kBack;
    s->borderColour = kLine;
    s->fillColour = kFill;
    s->station = 1;
    s->pointKind = kAI;
    s->pointNumber = 1;
    if constexpr (requires { s->moveOrigin; })
        s->moveOrigin = r;
    return s;
}

// Line and fill bands at 10, 20, 30, 40, 50 with colours C0..C4 = 0xC0..0xC4.
template <class T>
void bands(T& s)
{
    s.linkKind = 0;
    s.borderRangeOn = s.fillRangeOn = 1;
    for (std::size_t i = 0; i < 5; ++i)
        s.borderRanges[i] = s.fillRanges[i] = {static_cast<Color>(0xC0 + i), 10.0 * static_cast<double>(i + 1), 15};
}

// A digital shape on DI 1 whose second point is DI 2 (kind and number in the header's limits).
template <class T>
void digital(T& s)
{
    s.linkKind = 1;
    s.pointKind = kDI;
    s.pointNumber = 1;
    s.highLimit = static_cast<float>(kDI);
    s.lowLimit = 2.0f;
}

TEST(PelmonFilledShapes, BandRulesOfEllipseAndPolygon)
{
    auto e = editorShape<graphics::CSolEllipse>(code::CSolEllipse);
    bands(*e);
    auto p = editorShape<graphics::CSolPolygon>(code::CSolPolygon);
    p->vertexCount = 3;
    p->vertices[0] = {0.5f, 0.0f};
    p->vertices[1] = {1.0f, 1.0f};
    p->vertices[2] = {0.0f, 1.0f};
    bands(*p);
    Window w;
    w.objects = {ThroughRecord<CSolEllipse>(e), ThroughRecord<CSolPolygon>(p)};
    struct Case {
        double v;
        Color ellipse, polygon;
    } cases[] = {{5, 0xC0, 0xC0}, {10, 0xC1, kLine}, {40, 0xC4, kLine}, {45, 0xC4, 0xC4}, {50, 0xC4, kLine}, {55, 0xC4, 0xC4}};
    for (const Case& c : cases) {
        w.station.SetValue(kAI, 1, c.v);
        const auto calls = drawn(w.Tick());
        ASSERT_EQ(calls.size(), 2u) << c.v;
        EXPECT_EQ(calls[0].call, "ellipse 0,0 100,100");
        EXPECT_EQ(calls[0].line, c.ellipse) << c.v;
        EXPECT_EQ(calls[1].call, "polygon 50,0 100,100 0,100"); // the vertex (0.5, 0) mid-top
        EXPECT_EQ(calls[1].line, c.polygon) << c.v;
    }
}

TEST(PelmonFilledShapes, DigitalShapesRepaintOnTheChangeTickAndTheNextTwo)
{
    auto e = editorShape<graphics::CSolEllipse>(code::CSolEllipse);
    digital(*e);
    e->stateColourOn = 1;
    e->stateColour0 = 0xF0;
    e->stateColour1 = 0xF1;
    auto r = editorShape<graphics::CSolRoundRect>(code::CSolRoundRect, {0, 0, 100, 40});
    digital(*r);
    r->stateColourOn = 1;
    Window w;
    w.objects = {ThroughRecord<CSolEllipse>(e), ThroughRecord<CSolRoundRect>(r)};
    auto count = [&](const std::string& what) {
        const auto calls = drawn(w.Tick());
        return std::count_if(calls.begin(), calls.end(), [&](const auto& d) { return d.call.rfind(what, 0) == 0; });
    };
    // Ellipse: 1, 1, 1, then rest; the rounded rectangle has no countdown: only the change tick.
    std::vector<std::pair<long, long>> seen;
    for (int tick = 0; tick < 4; ++tick) {
        RecordingContext dc = w.Tick();
        const auto calls = drawn(dc);
        seen.emplace_back(std::count_if(calls.begin(), calls.end(), [](const auto& d) { return d.call.rfind("ellipse", 0) == 0; }),
                          std::count_if(calls.begin(), calls.end(), [](const auto& d) { return d.call.rfind("roundrect", 0) == 0; }));
    }
    EXPECT_EQ(seen, (std::vector<std::pair<long, long>>{{1, 1}, {1, 0}, {1, 0}, {0, 0}}));
    w.station.SetState(kDI, 1, 1);
    EXPECT_EQ(count("ellipse"), 1);
    EXPECT_EQ(count("ellipse"), 1);
    EXPECT_EQ(count("ellipse"), 1);
    EXPECT_EQ(count("ellipse"), 0);
    // A change of the second point counts too.
    w.station.SetState(kDI, 2, 1);
    EXPECT_EQ(count("ellipse"), 1);
}

TEST(PelmonFilledShapes, HiddenWhileTheSecondPointIsSet)
{
    auto e = editorShape<graphics::CSolEllipse>(code::CSolEllipse);
    digital(*e);
    e->stateColourOn = 1;
    e->stateColour0 = 0xF0;
    e->stateColour1 = 0xF1;
    e->hideOn = 1;
    e->hideState = 1;
    Window w;
    w.objects = {ThroughRecord<CSolEllipse>(e)};
    for (int first : {0, 1}) {
        w.station.SetState(kDI, 1, first);
        w.station.SetState(kDI, 2, 1);
        for (const auto& d : drawn(w.Tick()))
            EXPECT_EQ(std::pair(d.line, d.fill), std::pair(kBack, kBack)) << first;
    }
    w.station.SetState(kDI, 2, 0);
    const auto calls = drawn(w.Tick());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().fill, 0xF1u); // the digital fill of the first point again
}

TEST(PelmonFilledShapes, AlarmBlinkStopsOnceAcknowledgedEvenWhileTheValueMoves)
{
    auto e = editorShape<graphics::CSolEllipse>(code::CSolEllipse);
    e->linkKind = 0;
    e->blink = 1;
    e->blinkCondition = 3;
    Window w;
    w.objects = {ThroughRecord<CSolEllipse>(e)};
    w.station.SetAcknowledged(kAI, 1, 0);
    std::vector<Color> fills;
    for (int tick = 0; tick < 4; ++tick)
        for (const auto& d : drawn(w.Tick()))
            fills.push_back(d.fill);
    EXPECT_EQ(fills, (std::vector<Color>{kFill, kBack, kFill, kBack})); // the phase turns each tick
    // The acknowledgement draws the shape once more, in its colour (the last blink left the
    // background); then the unchanged shape is left alone.
    w.station.SetAcknowledged(kAI, 1, 1);
    const auto acknowledged = drawn(w.Tick());
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(acknowledged.front().fill, kFill);
    for (double v : {10.0, 20.0, 30.0}) {
        w.station.SetValue(kAI, 1, v);
        EXPECT_TRUE(w.Tick().calls.empty()) << v;
    }
}

TEST(PelmonFilledShapes, MoveUpByHalfTheDistanceAndBack)
{
    auto e = editorShape<graphics::CSolEllipse>(code::CSolEllipse, {100, 100, 150, 150});
    e->linkKind = 0;
    e->moveOn = 1;
    e->moveHigh = 100.0;
    e->moveLow = 0.0;
    e->moveDistance = 50;
    e->moveDirection = 2;
    e->borderRangeOn = 1; // the band colours do not reach the moved drawing
    bands(*e);
    e->moveOn = 1;
    Window w;
    w.objects = {ThroughRecord<CSolEllipse>(e)};
    w.station.SetValue(kAI, 1, 50);
    EXPECT_EQ(drawn(w.Tick()), (std::vector<station::test::Drawn>{{"rect 98,98 152,152", kBack, kBack},
                                                                    {"ellipse 100,75 150,125", kLine, kFill}}));
    w.station.SetValue(kAI, 1, 0);
    EXPECT_EQ(drawn(w.Tick()), (std::vector<station::test::Drawn>{{"rect 98,73 152,127", kBack, kBack},
                                                                    {"ellipse 100,100 150,150", kLine, kFill}}));
    // A stored moved rectangle at the ends of the coordinates is erased within the coordinate
    // bound.
    e->moveOrigin = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    w.objects = {ThroughRecord<CSolEllipse>(e)};
    const int bound = graphics::kMaxComputedCoordinate;
    EXPECT_EQ(drawn(w.Tick()).front().call, "rect " + std::to_string(-bound) + "," + std::to_string(-bound) + " " +
                                                std::to_string(bound) + "," + std::to_string(bound));
    // Maximum equal to minimum: drawn where it stands.
    auto same = editorShape<graphics::CSolidRect>(code::CSolidRect, {100, 100, 150, 150});
    same->linkKind = 0;
    same->moveOn = 1;
    same->moveLow = same->moveHigh = 20.0;
    same->moveDirection = 3;
    w.objects = {ThroughRecord<CSolidRect>(same)};
    w.station.SetValue(kAI, 1, 70);
    EXPECT_EQ(drawn(w.Tick()).back().call, "rect 100,100 150,150");
}

TEST(PelmonFilledShapes, StaticLooks)
{
    auto draw = [](graphics::CDraw& o) {
        RecordingContext dc;
        o.Draw(dc);
        return dc;
    };
    // Pattern flag 1, fill kind 3: the rectangle fills solid, the ellipse hatches; fill kind 6
    // leaves the ellipse an outline.
    auto r = editorShape<graphics::CSolidRect>(code::CSolidRect);
    auto e = editorShape<graphics::CSolEllipse>(code::CSolEllipse);
    r->fillMode = e->fillMode = 1;
    r->fillStyle = e->fillStyle = 3;
    e->hatchStyle = r->hatchStyle = HS_CROSS;
    RecordingContext rdc = draw(*ThroughRecord<CSolidRect>(r));
    ASSERT_EQ(rdc.calls.size(), 1u);
    EXPECT_EQ(rdc.calls[0].brush.style, BS_SOLID);
    EXPECT_EQ(rdc.calls[0].brush.color, kFill);
    RecordingContext edc = draw(*ThroughRecord<CSolEllipse>(e));
    EXPECT_EQ(edc.calls[0].brush.style, BS_HATCHED);
    EXPECT_EQ(edc.calls[0].brush.hatch, HS_CROSS);
    e->fillStyle = 6;
    EXPECT_EQ(drawn(draw(*ThroughRecord<CSolEllipse>(e))),
              (std::vector<station::test::Drawn>{{"ellipse 0,0 100,100", kLine, kNoFill}}));
    // Fill kind 7 graded: the ellipse's interior takes its fill colour, not the window's brush.
    e->fillStyle = 7;
    e->gradientSteps = 2;
    EXPECT_EQ(draw(*ThroughRecord<CSolEllipse>(e)).calls[0].brush.color, kFill);

    // Rounded rectangle of height 40 and ratio 0.25: corners of 10 x 10.
    auto round = editorShape<graphics::CSolRoundRect>(code::CSolRoundRect, {0, 0, 200, 40});
    round->roundness = 0.25f;
    EXPECT_EQ(draw(*ThroughRecord<CSolRoundRect>(round)).calls[0].text, "roundrect 0,0 200,40 10,10");
}

TEST(PelmonFilledShapes, GradedRectangleBandsLightestInTheMiddle)
{
    auto r = editorShape<graphics::CSolidRect>(code::CSolidRect);
    r->fillMode = 1;
    r->fillStyle = 7;
    r->fillColour = Rgb(0, 0, 200);
    r->gradientSteps = 10;
    RecordingContext dc;
    ThroughRecord<CSolidRect>(r)->Draw(dc);
    std::vector<std::string> bandsDrawn;
    for (const auto& c : dc.calls)
        if (c.text.rfind("fillrect", 0) == 0)
            bandsDrawn.push_back(c.text);
    // Increments (250 - c) / 5 per step: 50, 50, 10; up to band 5, down after it.
    ASSERT_EQ(bandsDrawn.size(), 10u);
    EXPECT_EQ(bandsDrawn[0], "fillrect 0,0 100,10 c" + std::to_string(Rgb(0, 0, 200)));
    EXPECT_EQ(bandsDrawn[4], "fillrect 0,40 100,50 c" + std::to_string(Rgb(200, 200, 240)));
    EXPECT_EQ(bandsDrawn[5], "fillrect 0,50 100,60 c" + std::to_string(Rgb(250, 250, 250)));
    EXPECT_EQ(bandsDrawn[6], "fillrect 0,60 100,70 c" + std::to_string(Rgb(200, 200, 240)));
    // Fewer than two steps: one band in the fill colour.
    for (int steps : {1, 0, -3}) {
        r->gradientSteps = steps;
        RecordingContext one;
        ThroughRecord<CSolidRect>(r)->Draw(one);
        EXPECT_EQ(one.calls.back().text, "fillrect 0,0 100,100 c" + std::to_string(Rgb(0, 0, 200))) << steps;
    }
}

// An editor's sector whose PelmonB fields say: 3D kind, light position, base colour.
std::shared_ptr<CSolSector> sector3D(int kind, int light, const CRect& r = {0, 0, 100, 60})
{
    auto s = editorShape<graphics::CSolSector>(code::CSolSector, r);
    s->linkInts[1] = kind;
    s->linkInts[0] = light;
    s->stateColour1 = Rgb(200, 100, 50);
    return ThroughRecord<CSolSector>(s);
}

TEST(PelmonSector, PieByQuadrantCode)
{
    auto pieOf = [](int quadrant) {
        auto s = editorShape<graphics::CSolSector>(code::CSolSector, {10, 20, 110, 80});
        s->quadrant = quadrant;
        s->spareInts[0] = 1; // line bands on, link kind 0
        Window w;
        w.objects = {ThroughRecord<CSolSector>(s)};
        return w.Tick().calls.at(0).text;
    };
    EXPECT_EQ(pieOf(2), "pie 10,20 110,80 10,20 110,80");
    EXPECT_EQ(pieOf(3), pieOf(2));
    EXPECT_EQ(pieOf(1), "pie 10,20 110,80 110,80 10,20");
    EXPECT_EQ(pieOf(4), pieOf(1));
}

TEST(PelmonSector, ThreeDFiguresFromTheLinkKindHideStateAndDigitalFillColour)
{
    // K 6: vertical lines, the brightest (the base colour itself) at P percent of the width.
    auto s = sector3D(6, 30);
    RecordingContext dc;
    s->Draw(dc);
    ASSERT_EQ(dc.calls.size(), 100u);
    const auto brightest = std::max_element(dc.calls.begin(), dc.calls.end(), [](const auto& a, const auto& b) {
        return (a.pen.color & 0xFF) < (b.pen.color & 0xFF);
    });
    EXPECT_EQ(brightest->text, "line 30,0 30,60");
    EXPECT_EQ(brightest->pen.color, Rgb(200, 100, 50));
    EXPECT_EQ(brightest->pen.width.x, 2);
    // A light position beyond 0 to 100 is held there.
    RecordingContext over, full;
    sector3D(6, 250)->Draw(over);
    sector3D(6, 100)->Draw(full);
    EXPECT_EQ(drawn(over), drawn(full));
    // K 7: discs between fixed sides, filled with the sector's fill colour; none without width.
    RecordingContext disc;
    sector3D(7, 50)->Draw(disc);
    ASSERT_FALSE(disc.calls.empty());
    EXPECT_EQ(disc.calls[0].text, "ellipse 3,2 97,58");
    EXPECT_EQ(disc.calls[0].brush.color, kFill);
    RecordingContext flat;
    sector3D(8, 50, {10, 0, 10, 60})->Draw(flat);
    EXPECT_TRUE(flat.calls.empty());
    // K 9: slanted lines to the half-height taper; a kind outside 1 to 12 draws nothing.
    RecordingContext slant, none;
    sector3D(9, 50)->Draw(slant);
    EXPECT_EQ(slant.calls[10].text, "line 0,10 100,20");
    sector3D(0, 50)->Draw(none);
    EXPECT_TRUE(none.calls.empty());
}

} // namespace
} // namespace dcs::station::pelmonb
