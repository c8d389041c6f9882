// PelmonB's straight line and polyline: their records as the graphics editor writes them, read
// field by field; the line's end points by direction, half-open four-limit bands, dashed only in
// the static drawing, hit tests; the polyline's five bands, movement (an empty range unmoved),
// blinking over ticks, hit tests; vertex counts beyond 40 refusing the picture.
#include "graphics/model/picture_file.h"
#include "station/objects/display_tick.h"
#include "station/objects/station_canvas.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/pelmonb/objects/fold_line.h"
#include "station/pelmonb/objects/line.h"
#include "station/pelmonb/objects/testing/pelmon_lines_sample.h"
#include "station/pelmonb/objects/testing/pelmon_sample.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dcs::station::pelmonb::lines_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;
namespace code = graphics::type_code;
using station::test::drawn;

constexpr Color kBack = 0x404040;

TEST(PelmonLine, EditorRecordInItsFieldOrder)
{
    Fixture f;
    f.i({10, 20, 110, 61, 3}).bits(0xAA).bits(0xBB).bits(0xCC).i({2, 1, 1, 2}).d(7.5);
    for (int i = 0; i < 5; ++i)
        f.bits(0xC0u + static_cast<Color>(i)).d(10.0 * (i + 1)).i({15 - i});
    f.i({1}).bits(0xD0).bits(0xD1).i({1, 1, 1, 0, 21, 22}).d(8.5).i({1, 2});
    auto l = test::LoadPelmon<CLine>("CLine", f);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->start, (CPoint{10, 20}));
    EXPECT_EQ(l->end, (CPoint{110, 61}));
    EXPECT_EQ(l->lineWidth, 3);
    EXPECT_EQ(l->lineColours, (std::array<Color, 3>{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(l->direction, 2);
    EXPECT_EQ(l->colourLinkOn, 1);
    EXPECT_EQ(l->hideOn, 1);
    EXPECT_EQ(l->hideCondition, 2);
    EXPECT_EQ(l->hideThreshold, 7.5);
    EXPECT_EQ(l->rangeColours, (std::array<Color, 5>{0xC0, 0xC1, 0xC2, 0xC3, 0xC4}));
    EXPECT_EQ(l->rangeValues, (std::array<double, 5>{10, 20, 30, 40, 50}));
    EXPECT_EQ(l->colourIndices, (std::array<int, 5>{15, 14, 13, 12, 11}));
    EXPECT_EQ(l->linkKind, 1);
    EXPECT_EQ(l->stateColour0, 0xD0u);
    EXPECT_EQ(l->stateColour1, 0xD1u);
    EXPECT_EQ(l->packedCondition, 1);
    EXPECT_EQ(l->stateColourOn, 1);
    EXPECT_EQ(l->blinkCondition, 1);
    EXPECT_EQ(l->blinkState, 0);
    EXPECT_EQ(l->stateColourIndices, (std::array<int, 2>{21, 22}));
    EXPECT_EQ(l->blinkThreshold, 8.5);
    EXPECT_EQ(l->dashed, 1);
    EXPECT_EQ(l->dashKind, 2);
    EXPECT_FALSE(l->rotationBlock);
}

std::shared_ptr<CLine> line(int direction, const CRect& at = {10, 20, 110, 61})
{
    auto l = std::make_shared<CLine>();
    l->typeCode = code::CLine;
    l->position = at;
    l->direction = direction;
    l->lineWidth = 3;
    l->lineColours = {0xAA, 0xBB, 0xCC};
    l->backColour = kBack;
    return l;
}

TEST(PelmonLine, EndPointsDeviceRectAndDashes)
{
    struct Case {
        int direction;
        const char* line;
    } cases[] = {{0, "line 10,40 110,40"}, {1, "line 60,20 60,61"}, {2, "line 10,20 110,61"}, {3, "line 10,61 110,20"}};
    for (const Case& c : cases) {
        auto l = line(c.direction);
        RecordingContext dc;
        l->DrawDynamic(dc);
        EXPECT_EQ(dc.texts(), std::vector<std::string>{c.line}) << c.direction;
        l->OffsetForPaste();
        EXPECT_EQ(l->deviceRect, l->position);
    }
    // Dashed with a pen of width 1 in the dash style in the static drawing; solid of the pen
    // width in the tick's.
    auto l = line(0);
    l->dashed = 1;
    const int styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    for (int kind = 0; kind < 4; ++kind) {
        l->dashKind = kind;
        RecordingContext still;
        l->Draw(still);
        ASSERT_EQ(still.calls.size(), 1u);
        EXPECT_EQ(still.calls[0].pen.style, styles[kind]);
        EXPECT_EQ(still.calls[0].pen.width.x, 1);
    }
    RecordingContext ticked;
    l->DrawDynamic(ticked);
    ASSERT_EQ(ticked.calls.size(), 1u);
    EXPECT_EQ(ticked.calls[0].pen.style, PS_SOLID);
    EXPECT_EQ(ticked.calls[0].pen.width.x, 3);
}

TEST(PelmonLine, HalfOpenFourLimitBandsDigitalColoursHideAndBlink)
{
    auto l = line(0);
    l->linkKind = 0;
    l->colourLinkOn = 1;
    l->rangeColours = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4};
    l->rangeValues = {10, 20, 30, 40, 1000};
    struct Case {
        float v;
        Color c;
    } cases[] = {{5, 0xC0}, {10, 0xC1}, {19.9f, 0xC1}, {20, 0xC2}, {30, 0xC3}, {40, 0xC4}, {2000, 0xC4}};
    for (const Case& c : cases) {
        l->value = c.v;
        RecordingContext dc;
        l->DrawDynamic(dc);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].pen.color, c.c) << c.v;
    }

    // Digital colours, then hiding by the hide digital value and blinking by the blink value over
    // the window's ticks (DI 1 of the point fixture).
    test::Window w;
    auto d = line(0);
    d->linkKind = 1;
    d->pointKind = 4;
    d->pointNumber = 1;
    d->stateColourOn = 1;
    d->stateColour0 = 0xD0;
    d->stateColour1 = 0xD1;
    w.objects = {d};
    auto colours = [&] {
        std::vector<Color> out;
        for (int tick = 0; tick < 4; ++tick)
            for (const auto& call : drawn(w.Tick()))
                out.push_back(call.line);
        return out;
    };
    w.station.SetState(4, 1, 1);
    EXPECT_EQ(colours(), (std::vector<Color>{0xD1, 0xD1, 0xD1, 0xD1}));
    d->hideOn = 1;
    d->hideCondition = 1; // where the line's sheet keeps the digital hide state
    EXPECT_EQ(colours(), (std::vector<Color>{kBack, kBack, kBack, kBack}));
    d->hideOn = 0;
    d->blink = 1;
    d->blinkState = 1;
    EXPECT_EQ(colours(), (std::vector<Color>{0xD1, kBack, 0xD1, kBack}));
    w.station.SetState(4, 1, 0);
    EXPECT_EQ(colours(), (std::vector<Color>{0xD0, 0xD0, 0xD0, 0xD0}));
    // A line without animation and blink is not redrawn by the tick.
    d->blink = 0;
    d->stateColourOn = 0;
    EXPECT_TRUE(colours().empty());
}

TEST(PelmonLine, HitTest)
{
    struct Case {
        int direction;
        CRect at;
        int x, y;
        bool hit;
    } cases[] = {
        {0, {10, 40, 110, 40}, 50, 40, false}, // a horizontal line of zero height is never hit
        {0, {10, 38, 110, 42}, 50, 40, true},
        {1, {60, 20, 60, 80}, 57, 17, true}, // the vertical box +-3, right and bottom excluded
        {1, {60, 20, 60, 80}, 63, 50, false},
        {1, {60, 20, 60, 80}, 62, 82, true},
        {1, {60, 20, 60, 80}, 62, 83, false},
        {2, {0, 0, 100, 100}, 50, 55, true}, // distance 3.5
        {2, {0, 0, 100, 100}, 50, 58, true}, // 5.66 truncated to 5
        {2, {0, 0, 100, 100}, 50, 59, false}, // 6.36
        {3, {0, 0, 100, 100}, 50, 50, true},
        {3, {0, 0, 100, 100}, 100, 0, false}, // on the line but outside the rectangle
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(c.direction, c.at)->HitTest(c.x, c.y), c.hit) << c.direction << " " << c.x << "," << c.y;
}

TEST(PelmonPolyline, EditorRecordInItsFieldOrder)
{
    Fixture f;
    f.i({10, 20, 110, 120, 2, 1}).bits(0xAA).i({3, 1, 1}).s("one").s("two").d(7.5).i({1}).bits(0xD0).bits(0xD1);
    f.i({1, 1}).d(100.0).d(-50.0).i({40, 3, 11, 22, 33, 44});
    f.f(0.0f).f(0.5f).f(1.0f).f(0.25f).f(0.5f).f(1.0f);
    for (int i = 0; i < 5; ++i)
        f.bits(0xC0u + static_cast<Color>(i)).d(10.0 * (i + 1)).i({15 - i});
    f.i({1, 2, 1, 21, 22}).d(8.5);
    auto p = test::LoadPelmon<CFoldLine>("CFoldLine", f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeRect, (CRect{10, 20, 110, 120}));
    EXPECT_EQ(p->lineWidth, 2);
    EXPECT_EQ(p->hideCondition, 1);
    EXPECT_EQ(p->lineColour, 0xAAu);
    EXPECT_EQ(p->vertexCount, 3);
    EXPECT_EQ(p->colourLinkOn, 1);
    EXPECT_EQ(p->hideOn, 1);
    EXPECT_EQ(p->firstString, "one");
    EXPECT_EQ(p->secondString, "two");
    EXPECT_EQ(p->hideThreshold, 7.5);
    EXPECT_EQ(p->linkKind, 1);
    EXPECT_EQ(p->stateColour0, 0xD0u);
    EXPECT_EQ(p->stateColour1, 0xD1u);
    EXPECT_EQ(p->hideState, 1);
    EXPECT_EQ(p->moveOn, 1);
    EXPECT_EQ(p->moveHigh, 100.0);
    EXPECT_EQ(p->moveLow, -50.0);
    EXPECT_EQ(p->moveDistance, 40);
    EXPECT_EQ(p->moveDirection, 3);
    EXPECT_EQ(p->moveOrigin, (CRect{11, 22, 33, 44}));
    EXPECT_EQ(p->vertices[1].x, 1.0f);
    EXPECT_EQ(p->vertices[1].y, 0.25f);
    EXPECT_EQ(p->vertices[2].y, 1.0f);
    EXPECT_EQ(p->rangeColours, (std::array<Color, 5>{0xC0, 0xC1, 0xC2, 0xC3, 0xC4}));
    EXPECT_EQ(p->rangeValues, (std::array<double, 5>{10, 20, 30, 40, 50}));
    EXPECT_EQ(p->stateColourOn, 1);
    EXPECT_EQ(p->blinkCondition, 2);
    EXPECT_EQ(p->blinkState, 1);
    EXPECT_EQ(p->stateColourIndices, (std::array<int, 2>{21, 22}));
    EXPECT_EQ(p->blinkThreshold, 8.5);
}

std::shared_ptr<CFoldLine> polyline(int vertices)
{
    auto p = std::make_shared<CFoldLine>();
    p->typeCode = code::CFoldLine;
    p->shapeRect = p->position = p->moveOrigin = {0, 0, 100, 50};
    p->lineColour = 0xAA;
    p->lineWidth = 2;
    p->backColour = kBack;
    // Vertices at trunc(L + (R - L) x f): 0.333 of 100 gives 33.
    const graphics::VertexFraction v[] = {{0.0f, 0.0f}, {0.333f, 1.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < vertices; ++i)
        p->vertices[static_cast<std::size_t>(i)] = v[i];
    p->vertexCount = vertices;
    return p;
}

TEST(PelmonPolyline, BandsMoveAndBlink)
{
    auto p = polyline(3);
    RecordingContext still;
    p->Draw(still);
    EXPECT_EQ(still.texts(), std::vector<std::string>{"polyline 0,0 33,50 100,50"});

    // The open five-band rule: a value on a threshold keeps the line colour.
    p->linkKind = 0;
    p->colourLinkOn = 1;
    p->rangeColours = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4};
    p->rangeValues = {10, 20, 30, 40, 50};
    for (const auto& [v, c] : {std::pair{5.0f, 0xC0u}, {20.0f, 0xAAu}, {25.0f, 0xC2u}, {60.0f, 0xC4u}}) {
        p->value = v;
        RecordingContext dc;
        p->DrawDynamic(dc);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].pen.color, c) << v;
    }

    // Moving down by up to 40 over 0..100: erased at the last place, drawn in the line colour
    // (no band) at the own rectangle shifted; an empty range draws it unmoved.
    p->moveOn = 1;
    p->moveLow = 0.0;
    p->moveHigh = 100.0;
    p->moveDistance = 40;
    p->moveDirection = 3;
    struct Case {
        float v;
        double high;
        int shift;
    } cases[] = {{0, 100, 0}, {100, 100, 40}, {50, 100, 20}, {50, 0, 0}};
    CRect last = p->moveOrigin;
    for (const Case& c : cases) {
        p->value = c.v;
        p->moveHigh = c.high;
        RecordingContext dc;
        p->DrawDynamic(dc);
        const auto calls = drawn(dc);
        ASSERT_EQ(calls.size(), 2u);
        const std::string was = "polyline 0," + std::to_string(last.top) + " 33," + std::to_string(last.top + 50) + " 100," +
                                std::to_string(last.top + 50);
        EXPECT_EQ(calls[0].call, was) << c.v;
        EXPECT_EQ(calls[0].line, kBack) << c.v;
        const int y = c.shift;
        EXPECT_EQ(calls[1].call, "polyline 0," + std::to_string(y) + " 33," + std::to_string(y + 50) + " 100," + std::to_string(y + 50))
            << c.v << " " << c.high;
        EXPECT_EQ(calls[1].line, 0xAAu);
        EXPECT_EQ(p->moveOrigin, (CRect{0, y, 100, 50 + y}));
        last = p->moveOrigin;
    }

    // Blinking by value over the ticks: the line colour and the background colour alternate.
    auto b = polyline(3);
    b->linkKind = 0;
    b->pointKind = 0;
    b->pointNumber = 1;
    b->blink = 1;
    b->blinkCondition = 0;
    b->blinkThreshold = 10.0;
    test::Window w;
    w.objects = {b};
    w.station.SetValue(0, 1, 50.0);
    std::vector<Color> colours;
    for (int tick = 0; tick < 4; ++tick)
        for (const auto& call : drawn(w.Tick()))
            colours.push_back(call.line);
    EXPECT_EQ(colours, (std::vector<Color>{0xAA, kBack, 0xAA, kBack}));
}

TEST(PelmonPolyline, HitTestAndOneVertex)
{
    auto p = polyline(3);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{16, 24, true}, {16, 33, false}, {60, 50, true}, {60, 53, false}, {60, 47, true}, {60, 46, false}, {100, 50, false}};
    for (const Case& c : cases)
        EXPECT_EQ(p->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    // One vertex: nothing drawn, never hit unless selected (the rectangle grown by 5, strictly).
    auto one = polyline(1);
    RecordingContext dc;
    one->Draw(dc);
    one->DrawDynamic(dc);
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_FALSE(one->HitTest(0, 0));
    one->selected = 1;
    EXPECT_TRUE(one->HitTest(-4, 54));
    EXPECT_FALSE(one->HitTest(-5, 20));
}

TEST(PelmonPolyline, VertexCountBeyondFortyRefusesThePicture)
{
    for (int count : {40, 41}) {
        auto p = std::make_shared<graphics::CFoldLine>();
        p->typeCode = code::CFoldLine;
        p->vertexCount = 40;
        p->shapeRect = p->position = {0, 0, 10, 10};
        Bytes file = graphics::StorePicture({}, {p});
        // The count follows the own rectangle (the second one in the file), the width, the hide
        // mode and the colour.
        Fixture rect, was;
        rect.i({0, 0, 10, 10});
        was.i({40});
        auto at = std::search(file.begin(), file.end(), rect.b.begin(), rect.b.end());
        at = std::search(at + 1, file.end(), rect.b.begin(), rect.b.end()) + 16 + 12;
        ASSERT_TRUE(std::equal(was.b.begin(), was.b.end(), at));
        at[0] = static_cast<std::uint8_t>(count);
        if (count == 40)
            EXPECT_EQ(graphics::LoadPicture(file, PelmonClassRegistry(), "plant.grap").objects.size(), 1u);
        else
            test::ExpectRefusedNamingTheFile(file);
    }
}

TEST(PelmonLinesPicture, TicksShowTheLiveStatesOnTheCanvas)
{
    graphics::DrawObjectList objects = test::PelmonLinesPicture();
    for (const auto& o : objects)
        EXPECT_NE(AsPelmonObject(*o), nullptr) << o->GetRuntimeClass()->m_lpszClassName;
    StationCanvas canvas;
    canvas.Resize({test::kLinesSampleWidth, test::kLinesSampleHeight}, test::kLinesSampleBackground);
    canvas.Repaint(objects, test::kLinesSampleBackground);
    station::test::PointFixture points;
    auto tick = [&](int n) {
        test::SetPelmonSampleTick(points, n);
        RunDisplayTick(objects, points.Inputs(), canvas, PelmonTickTable());
    };
    const Color back = test::kLinesSampleBackground;
    tick(0);
    EXPECT_EQ(canvas.PixelAt(100, 40), Rgb(0, 0, 255));  // AI 1 = 15: the first band
    EXPECT_EQ(canvas.PixelAt(480, 150), Rgb(0, 60, 120)); // DI 2 = 0: the group shows its members
    EXPECT_NE(canvas.PixelAt(360, 245), back);            // the static bitmap
    tick(1);
    tick(2);
    EXPECT_EQ(canvas.PixelAt(100, 40), Rgb(0, 200, 0)); // AI 1 = 55: 40 <= v < 60
    EXPECT_EQ(canvas.PixelAt(480, 150), back);          // DI 2 = 1 hides the group
    EXPECT_EQ(canvas.PixelAt(450, 225), back);          // AI 2 = 50: the bitmap moved down by 40
    EXPECT_NE(canvas.PixelAt(450, 275), back);
}

} // namespace
} // namespace dcs::station::pelmonb::lines_test
