// The station's straight lines and polylines: band rules, digital and two-point colours, hiding
// and blinking, the rotating needle, the moving polyline, dashes in the full repaint only, and the
// hit tests, against values worked out by hand.
#include "graphics/model/type_codes.h"
#include "station/objects/fold_line.h"
#include "station/objects/line.h"
#include "station/objects/tests/editor_sheet.h"
#include "station/objects/tests/recorded_calls.h"

#include <gtest/gtest.h>

namespace dcs::station::lines_test {
namespace {

constexpr Color kBack = 0x404040;
constexpr Color kLine = 0x0000AA;

// A horizontal line from (50, 100) to (100, 100) bound to an analog point.
std::shared_ptr<CLine> line()
{
    auto l = std::make_shared<CLine>();
    l->position = {50, 97, 100, 103};
    l->direction = 0;
    l->lineColours = {kLine, 0, 0};
    l->lineWidth = 2;
    l->backColour = kBack;
    l->linkKind = 0;
    l->rangeColours = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5};
    l->rangeValues = {10, 20, 30, 40, 50};
    return l;
}

TEST(StraightLine, HalfOpenBandsWithoutTheFifthLimit)
{
    auto l = line();
    l->colourLinkOn = 1;
    const std::pair<float, Color> cases[] = {{9.9f, 0xC1}, {10, 0xC2}, {40, 0xC5}, {1000, 0xC5}, {25, 0xC3}};
    for (const auto& [v, colour] : cases) {
        l->value = v;
        EXPECT_EQ(l->DynamicColour(), colour) << v;
    }
    l->rangeValues = {10, 5, 30, 40, 50}; // L2 below L1: band 2 never, band 3 from L2 on
    for (float v : {7.0f, 12.0f}) {
        l->value = v;
        EXPECT_EQ(l->DynamicColour(), 0xC3u) << v;
    }
}

TEST(StraightLine, DigitalTwoPointHideAndBlink)
{
    auto l = line();
    l->linkKind = 1;
    l->stateColourOn = 1;
    l->stateColour0 = 0xD0;
    l->stateColour1 = 0xD1;
    for (const auto& [state, colour] : {std::pair{0, Color{0xD0}}, {1, 0xD1}, {5, kLine}}) {
        l->digitalState = state;
        EXPECT_EQ(l->DynamicColour(), colour) << state;
    }
    l->linkKind = 2;
    const std::tuple<int, int, Color> pairs[] = {{1, 1, 0xC1}, {1, 0, 0xC2}, {0, 1, 0xC3}, {0, 0, 0xC4}, {2, 0, kLine}};
    for (const auto& [a, b, colour] : pairs) {
        l->digitalState = a;
        l->secondDigitalState = b;
        EXPECT_EQ(l->DynamicColour(), colour) << a << b;
    }
    // Hiding on the conditions of the line's sheet: 0 ">", 1 "<=" (the value itself too), 2 an
    // unacknowledged alarm; a digital link on its state, or on state 2 while the alarm is
    // unacknowledged.
    auto h = line();
    h->hideOn = 1;
    const std::tuple<int, double, float, int, Color> hides[] = {
        {1, 5.0, 5.0f, 1, kBack}, {1, 5.0, 4.0f, 1, kBack}, {1, 5.0, 5.25f, 1, kLine}, {2, 5.0, 5.0f, 1, kLine},
        {2, 5.0, 5.0f, 0, kBack}, {0, 5.0, 6.0f, 1, kBack}, {0, 5.0, 5.0f, 1, kLine}};
    for (const auto& [condition, x, v, acknowledged, colour] : hides) {
        h->hideCondition = condition;
        h->hideThreshold = x;
        h->value = v;
        h->alarmAcknowledged = acknowledged;
        EXPECT_EQ(h->DynamicColour(), colour) << condition << " " << v << " " << acknowledged;
    }
    h->linkKind = 1;
    h->hideCondition = 2;
    h->alarmAcknowledged = 0;
    EXPECT_EQ(h->DynamicColour(), kBack);
    h->alarmAcknowledged = 1;
    EXPECT_EQ(h->DynamicColour(), kLine);
    // Blinking alternates tick by tick while the condition holds.
    auto b = line();
    b->blink = 1;
    b->blinkCondition = 0;
    b->blinkThreshold = 1.0;
    b->value = 2.0f;
    std::vector<Color> seen;
    for (int tick = 0; tick < 4; ++tick) {
        RecordingContext dc;
        b->Tick(dc);
        seen.push_back(test::drawn(dc).at(0).line);
    }
    EXPECT_EQ(seen, (std::vector<Color>{kLine, kBack, kLine, kBack}));
    b->value = 0.5f;
    RecordingContext still;
    b->Tick(still);
    b->Tick(still);
    EXPECT_EQ(test::drawn(still).at(0).line, kLine);
    EXPECT_EQ(test::drawn(still).at(1).line, kLine);
}

TEST(StraightLine, HidesOnTheDigitalStateChosenInTheEditorsSheet)
{
    // "开关量隐藏" of DI 3 on "1" (then on "0"), taken by the editor's sheet and read from the
    // record: the line shows the background colour on that state only.
    for (const int chosen : {1, 0}) {
        SCOPED_TRACE(chosen);
        auto made = std::make_shared<graphics::CLine>(50, 100, 100, 100, kLine, 2);
        made->typeCode = graphics::type_code::CLine;
        made->backColour = kBack;
        const auto read = test::ThroughTheSheet(made, [chosen](graphics::DynamicSheet& sheet) {
            sheet.basic.hide = true;
            sheet.hideMove.choice = 1; // "开关量隐藏"
            sheet.hideMove.digitalPoint = {"DI-3", 1, 4, 3};
            sheet.hideMove.state = chosen;
        });
        auto* l = dynamic_cast<CLine*>(read.get());
        ASSERT_TRUE(l);
        for (const int state : {0, 1}) {
            l->digitalState = state;
            EXPECT_EQ(l->DynamicColour(), state == chosen ? kBack : kLine) << "DI 3 at " << state;
        }
    }
}

TEST(StraightLine, RotatingNeedle)
{
    auto l = line();
    l->rotate = 1;
    l->rotationLow = 0;
    l->rotationHigh = 100;
    l->startAngle = 0;
    l->endAngle = 180;
    const std::pair<float, const char*> cases[] = {
        {0.0f, "line 50,100 100,100"}, {50.0f, "line 100,50 100,100"}, {100.0f, "line 150,100 100,100"},
        {25.0f, "line 65,65 100,100"}};
    for (const auto& [v, call] : cases) {
        l->value = v;
        RecordingContext dc;
        l->DrawDynamic(dc);
        EXPECT_TRUE(dc.has(call)) << v << ": " << (dc.calls.empty() ? "" : dc.calls[0].text);
    }
    for (float v : {101.0f, -1.0f}) {
        l->value = v;
        RecordingContext dc;
        l->DrawDynamic(dc);
        EXPECT_TRUE(dc.calls.empty()) << v;
    }
    // The angle grows from the start by the size of the sweep, whichever way it is written.
    l->startAngle = 120;
    l->endAngle = 60;
    EXPECT_EQ(l->NeedleEnd(100.0, 50), (CPoint{150, 100}));
    // An empty rotation range draws nothing.
    l->rotationLow = l->rotationHigh = 100;
    l->value = 100.0f;
    RecordingContext empty;
    l->DrawDynamic(empty);
    EXPECT_TRUE(empty.calls.empty());
}

TEST(StraightLine, DashedOnlyInTheFullRepaint)
{
    auto l = line();
    l->dashed = 1;
    l->dashKind = 1;
    l->colourLinkOn = 1;
    l->value = 15.0f;
    RecordingContext full, tick;
    l->Draw(full);
    l->DrawDynamic(tick);
    ASSERT_EQ(full.calls.size(), 1u);
    ASSERT_EQ(tick.calls.size(), 1u);
    EXPECT_EQ(full.calls[0].pen.style, PS_DOT);
    EXPECT_EQ(full.calls[0].pen.width.x, 1);
    EXPECT_EQ(tick.calls[0].pen.style, PS_SOLID);
    EXPECT_EQ(tick.calls[0].pen.width.x, 2);
    EXPECT_EQ(tick.calls[0].pen.color, 0xC2u);
}

TEST(StraightLine, HitTest)
{
    auto l = line();
    l->position = {0, 0, 100, 100};
    l->direction = 2;
    const std::tuple<int, int, bool> cases[] = {{50, 50, true}, {50, 57, true}, {50, 59, false}, {100, 100, false},
                                                {0, 0, true}};
    for (const auto& [x, y, hit] : cases)
        EXPECT_EQ(l->HitTest(x, y), hit) << x << "," << y;
    l->position = {50, 0, 50, 100};
    l->direction = 1;
    EXPECT_TRUE(l->HitTest(47, 103 - 1));
    EXPECT_FALSE(l->HitTest(53, 50));
}

// A polyline of three vertices over (0, 0, 100, 100): (0, 0), (50, 100), (100, 0).
std::shared_ptr<CFoldLine> polyline()
{
    auto p = std::make_shared<CFoldLine>();
    p->shapeRect = p->position = p->moveOrigin = {0, 0, 100, 100};
    p->vertices[0] = {0.0f, 0.0f};
    p->vertices[1] = {0.5f, 1.0f};
    p->vertices[2] = {1.0f, 0.0f};
    p->vertexCount = 3;
    p->lineColour = kLine;
    p->backColour = kBack;
    p->rangeColours = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5};
    p->rangeValues = {10, 20, 30, 40, 50};
    return p;
}

TEST(Polyline, HidesOnTheConditionsOfTheVisibilityDialog)
{
    // 0 ">", 1 "<" (not the value itself), 2 "=" (within 0.1), 3 an unacknowledged alarm.
    auto p = polyline();
    p->hideOn = 1;
    p->hideThreshold = 5.0;
    const std::tuple<int, float, int, Color> hides[] = {
        {1, 5.0f, 1, kLine},  {1, 4.0f, 1, kBack},  {2, 5.25f, 1, kLine}, {2, 5.05f, 1, kBack},
        {3, 5.0f, 1, kLine},  {3, 5.0f, 0, kBack},  {0, 6.0f, 1, kBack}};
    for (const auto& [condition, v, acknowledged, colour] : hides) {
        p->hideCondition = condition;
        p->value = v;
        p->alarmAcknowledged = acknowledged;
        EXPECT_EQ(p->DynamicColour(), colour) << condition << " " << v << " " << acknowledged;
    }
}

TEST(Polyline, OpenBandsAndMove)
{
    auto p = polyline();
    p->colourLinkOn = 1;
    const std::pair<float, Color> cases[] = {{10, kLine}, {45, 0xC5}, {50, kLine}, {60, 0xC5}, {15, 0xC2}};
    for (const auto& [v, colour] : cases) {
        p->value = v;
        EXPECT_EQ(p->DynamicColour(), colour) << v;
    }

    auto m = polyline();
    m->moveOn = 1;
    m->moveLow = 0.0;
    m->moveHigh = 100.0;
    m->moveDistance = 50;
    m->moveDirection = 2;
    m->value = 50.0f;
    RecordingContext dc;
    m->DrawDynamic(dc);
    const std::vector<test::Drawn> expected{{"polyline 0,0 50,100 100,0", kBack, 0},
                                            {"polyline 0,-25 50,75 100,-25", kLine, 0}};
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].text, expected[0].call);
    EXPECT_EQ(dc.calls[0].pen.color, kBack);
    EXPECT_EQ(dc.calls[1].text, expected[1].call);
    EXPECT_EQ(dc.calls[1].pen.color, kLine);
    EXPECT_EQ(m->moveOrigin, (CRect{0, -25, 100, 75}));
    // Direction 4 or an empty move range: nothing at all, the place kept.
    for (auto change : {+[](CFoldLine& f) { f.moveDirection = 4; }, +[](CFoldLine& f) { f.moveLow = f.moveHigh; }}) {
        auto n = polyline();
        n->moveOn = 1;
        n->moveHigh = 100.0;
        change(*n);
        RecordingContext none;
        n->DrawDynamic(none);
        EXPECT_TRUE(none.calls.empty());
        EXPECT_EQ(n->moveOrigin, (CRect{0, 0, 100, 100}));
    }
    // A stored last place far beyond any picture is erased where it can be, without overflow.
    auto far = polyline();
    far->moveOn = 1;
    far->moveHigh = 100.0;
    far->moveOrigin = {-2135610368, 0, 1560281098, 10};
    RecordingContext farDc;
    far->DrawDynamic(farDc);
    ASSERT_EQ(farDc.calls.size(), 2u);
    EXPECT_EQ(farDc.calls[0].text, "polyline -536870912,0 0,10 536870912,0");
    // Fewer than two vertices: nothing.
    auto one = polyline();
    one->vertexCount = 1;
    RecordingContext single;
    one->Draw(single);
    EXPECT_TRUE(single.calls.empty());
}

TEST(Polyline, HitTest)
{
    auto p = polyline();
    EXPECT_TRUE(p->HitTest(25, 50));
    EXPECT_TRUE(p->HitTest(25, 53));
    EXPECT_FALSE(p->HitTest(50, 50));
    p->selected = 1;
    EXPECT_TRUE(p->HitTest(50, 50));
    EXPECT_TRUE(p->HitTest(-4, 104));
    EXPECT_FALSE(p->HitTest(-5, 50));
}

} // namespace
} // namespace dcs::station::lines_test
