// The station's numeric and seven-segment displays, texts, clocks, bars and pointers drawn through
// the recording context, against the values worked out by hand: formats and elapsed times, the
// digit of each position, bands, the bar's clamp and redraw threshold, the pointer's tip and the
// filled rectangles in its path, and what an off-line station shows.
#include "graphics/model/display_formats.h"
#include "graphics/model/type_codes.h"
#include "station/objects/bar.h"
#include "station/objects/clock.h"
#include "station/objects/data.h"
#include "station/objects/pointer.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/solid_rect.h"
#include "station/objects/station_display.h"
#include "station/objects/switch.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/objects/testing/station_fixture.h"
#include "station/objects/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace dcs::station::displays_test {
namespace {

namespace code = graphics::type_code;
using test::drawn;
using test::Drawn;

constexpr Color kBack = 0x404040;

TEST(ValueFormats, OnlyOneCheckedConversionReachesTheText)
{
    struct Case {
        const char* stored;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"%5.4f", 3.14159, "3.1416"},
        {"%5.4fMPa", 3.14159, "3.1416MPa"},
        {"P=%.1e", 31415.9, "P=3.1e+04"},
        {"%g%%", 12.5, "12.5%"},
        {"%-7.2f|", 1.0, "1.00   |"},
        // anything else falls back to "%5.4f"
        {"%s", 3.14159, "3.1416"},
        {"%n%5.1f", 3.14159, "3.1416"},
        {"%5.1f%5.1f", 3.14159, "3.1416"},
        {"%d", 3.14159, "3.1416"},
        {"%5.4", 3.14159, "3.1416"},
        {"no conversion", 3.14159, "3.1416"},
        {"%*.*f", 3.14159, "3.1416"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphics::FormatValue(c.stored, c.value), c.text) << c.stored;
    EXPECT_EQ(graphics::CheckedNumberFormat("V%6.1f"), "V%6.1f");
    EXPECT_EQ(graphics::CheckedNumberFormat("%6.1f%n"), "%5.4f");
}

TEST(ValueFormats, ElapsedTimeAsHoursMinutesSeconds)
{
    const std::pair<double, const char*> cases[] = {
        {3725, "1:2:5"}, {3600, "0:60:0"}, {59, "0:0:59"}, {-125, "-0:2:5"}, {60, "0:0:60"}, {0, "0:0:0"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(ElapsedTimeText(v), text) << v;
}

std::shared_ptr<CData> display(float v)
{
    auto d = std::make_shared<CData>();
    d->textOrigin = {20, 30};
    d->shapeRect = {20, 30, 30, 40};
    d->backColour = kBack;
    d->font.height = 16;
    d->value = v;
    d->transparent = 0;
    d->backgroundColour = 0xFFFFFF;
    d->pointName = "AI_007";
    return d;
}

TEST(DataDisplay, ValueWithUnitTimeAndPointNameOffLine)
{
    auto d = display(3.14159f);
    d->showUnit = 1;
    d->unit = "MPa";
    RecordingContext dc;
    d->DrawDynamic(dc);
    // The box of the text (it holds the previous one) is filled in the background colour, the text
    // drawn and the box follows it.
    EXPECT_EQ(drawn(dc, "rect"), (std::vector<Drawn>{{"rect 20,30 74,46", 0xFFFFFF, 0xFFFFFF}}));
    EXPECT_TRUE(dc.has("text 3.1416MPa @20,30 h16 c0"));
    EXPECT_EQ(d->shapeRect, (CRect{20, 30, 20 + 6 * 9, 46}));
    EXPECT_EQ(d->position, d->shapeRect);
    // A shorter text after it: the part of the longer box beyond the new one (from a unit, a pixel
    // here, within it) is the picture's again.
    d->showUnit = 0;
    RecordingContext shorter;
    d->DrawDynamic(shorter);
    EXPECT_EQ(drawn(shorter, "fillrect"), (std::vector<Drawn>{{"fillrect 55,30 74,46 c" + std::to_string(kBack), 0, 0}}));
    EXPECT_EQ(drawn(shorter, "rect"), (std::vector<Drawn>{{"rect 20,30 56,46", 0xFFFFFF, 0xFFFFFF}}));

    d->valueFormat = "%s";
    d->showUnit = 0;
    EXPECT_EQ(d->DisplayText(), "3.1416");
    d->value = 3725.0f;
    d->liveKind = kElapsedTimeKind;
    EXPECT_EQ(d->DisplayText(), "1:2:5");
    d->online = false;
    EXPECT_EQ(d->DisplayText(), "AI_007");
}

TEST(DataDisplay, TransparentBoxClearedInThePictureBackground)
{
    auto d = display(1.0f);
    d->transparent = 1;
    RecordingContext dc;
    d->DrawDynamic(dc);
    EXPECT_TRUE(dc.has("fillrect 20,30 30,40 c" + std::to_string(kBack)));
    EXPECT_TRUE(dc.has("background transparent"));
}

TEST(DataDisplay, FiveOpenBands)
{
    auto d = display(0.0f);
    d->textBands.on = 1;
    d->textBands.limits = {10, 20, 30, 40, 50};
    d->textBands.colours = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4};
    const std::pair<float, Color> cases[] = {{5, 0xC0}, {15, 0xC1}, {45, 0xC4}, {60, 0xC4}, {20, 0xC4}, {25, 0xC2},
                                             {20, 0xC2}};
    for (const auto& [v, colour] : cases) {
        d->value = v;
        d->ChooseBandColours();
        EXPECT_EQ(d->textColour, colour) << v;
    }
}

TEST(DataDisplay, OffLineStationFromTheTables)
{
    test::PointFixture points;
    points.SetValue(0, 3, 12.5);
    auto d = display(0.0f);
    d->pointKind = 0;
    d->pointNumber = 3;
    for (const auto& [station, online] : {std::pair{1, 1}, {1, 0}, {101, 1}, {-1, 1}}) {
        d->station = station;
        if (station >= 0 && station <= 100)
            points.tables->statusRecords[static_cast<std::size_t>(station)].online = online;
        d->UpdateInputs(points.Inputs());
        const bool expectOnline = station >= 0 && station <= 100 && online == 1;
        EXPECT_EQ(d->DisplayText(), expectOnline ? "12.5000" : "AI_007") << station;
    }
}

TEST(SevenSegment, DigitOfEachPosition)
{
    struct Case {
        double v;
        int position;
        int digit;
    };
    const Case cases[] = {
        {123.4, 5, 3},   {123.4, 6, 4},   {123.4, 3, 1}, {123.4, 4, 2}, {123.4, 2, 0}, {100000, 0, 1},
        {99.9, 3, 0},    {-3.2, 5, 0},    {5.5, 4, 0},   {5.5, 5, 5},   {5.5, 6, 5},   {1234567.0, 5, 6},
        {0.0625, 9, 5},  {0.0625, 8, 2},  {12.5, 10, 7}, {12.5, -1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SevenSegmentDigit(c.v, c.position, 7), c.digit) << c.v << " at " << c.position;
}

TEST(SevenSegment, LitSegmentsOfTheDigitLastShown)
{
    CSevernNumPipe s;
    s.shapeRect = {0, 0, 30, 60};
    s.backgroundColour = 0x111111;
    s.litColour = 0x0000FF;
    s.unlitColour = 0xC0C0C0;
    s.digitPosition = 5;
    s.value = 1.0f;
    RecordingContext dc;
    s.DrawDynamic(dc);
    EXPECT_EQ(s.lastDigit, 1);
    // t = 5, H = 30, s = 2: the cell, then top, upper right, lower right, bottom, lower left,
    // upper left, middle.
    const std::vector<Drawn> expected{
        {"fillrect 0,0 30,60 c1118481", 0, 0},
        {"polygon 2,0 28,0 23,5 7,5", 0xC0C0C0, 0xC0C0C0},
        {"polygon 25,7 30,2 30,28 25,23", 0x0000FF, 0x0000FF},
        {"polygon 25,37 30,32 30,58 25,53", 0x0000FF, 0x0000FF},
        {"polygon 7,55 23,55 28,60 2,60", 0xC0C0C0, 0xC0C0C0},
        {"polygon 0,32 5,37 5,53 0,58", 0xC0C0C0, 0xC0C0C0},
        {"polygon 0,2 5,7 5,23 0,28", 0xC0C0C0, 0xC0C0C0},
        {"polygon 2,30 4,27 26,27 28,30 26,33 4,33", 0xC0C0C0, 0xC0C0C0},
    };
    EXPECT_EQ(drawn(dc), expected);
    // A repaint shows the same digit whatever the value is now.
    s.value = 8.0f;
    RecordingContext again;
    s.Draw(again);
    EXPECT_EQ(drawn(again), expected);
}

TEST(TextObject, DefaultFontAndVerticalFace)
{
    CText t;
    t.shapeRect = {10, 20, 200, 50};
    t.text = "锅炉";
    t.textColour = 0x000001;
    t.reservedColours = {0x000002, 0x000003};
    t.reservedInts = {33, 44};
    RecordingContext dc;
    t.Draw(dc);
    EXPECT_TRUE(dc.has("font Arial h20 e0"));
    EXPECT_TRUE(dc.has("text 锅炉 @10,20 h20 c1"));
    EXPECT_EQ(t.shapeRect, (CRect{10, 20, 200, 50}));
    EXPECT_EQ(t.reservedInts, (std::array<int, 2>{33, 44})) << "the stored text size stays";

    t.fontChosen = 1;
    t.faceName = "宋体";
    t.font.faceName = "宋体";
    t.font.height = 24;
    t.font.escapement = 2700;
    t.alarmFlag = 2;
    RecordingContext vertical;
    t.Draw(vertical);
    EXPECT_TRUE(vertical.has("font @宋体 h24 e2700"));
    EXPECT_TRUE(vertical.has("text 锅炉 @34,20 h24 c3")) << "shifted right by its height";
}

TEST(ClockObject, OwnPatternAndBoxFollowingTheText)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    CClock c;
    c.format = "%I:%M:%S";
    c.shapeRect = {10, 10, 200, 40};
    c.backColour = kBack;
    c.secondColour = 0x00FF00;
    c.font.height = 16;
    c.SetTime(1700000000); // 22:13:20 UTC
    RecordingContext dc;
    c.DrawDynamic(dc);
    EXPECT_TRUE(dc.has("fillrect 10,10 200,40 c" + std::to_string(kBack))) << "the stored box is cleared first";
    EXPECT_TRUE(dc.has("text 10:13:20 @10,10 h16 c65280")) << "12-hour time without AM or PM";
    EXPECT_EQ(c.shapeRect, (CRect{10, 10, 58, 26}));
    EXPECT_EQ(c.textColour, 0x00FF00u);

    c.format = "%Y-%m-%d %H:%M:%S";
    RecordingContext full;
    c.Draw(full);
    EXPECT_TRUE(full.has("text 2023-11-14 22:13:20 @10,10 h16 c65280"));
    EXPECT_FALSE(full.has("rect 10,10 58,26")) << "the full repaint does not clear";
    // A text that does not fit the bounded buffer, and an empty pattern, give an empty text.
    c.format = std::string(300, 'x');
    RecordingContext tooLong;
    c.DrawDynamic(tooLong);
    EXPECT_TRUE(tooLong.has("text  @10,10 h16 c65280"));
    // A stored pattern with a conversion the time formatting does not know falls back to the
    // clock's own pattern.
    c.format = "%Q%s%n%";
    RecordingContext unknown;
    c.DrawDynamic(unknown);
    EXPECT_TRUE(unknown.has("text 10:13:20 @10,10 h16 c65280"));
}

std::shared_ptr<CBar> bar(int direction)
{
    auto b = std::make_shared<CBar>();
    b->shapeRect = {0, 0, 20, 100};
    b->direction = direction;
    b->barColour = 0x00AA00;
    b->backgroundColour = 0xFFFFFF;
    b->maxFill = 100;
    b->maxValue = 100.0;
    b->minValue = 0.0;
    return b;
}

TEST(BarObject, FillByDirectionClampAndOffLine)
{
    struct Case {
        int direction;
        float v;
        const char* filled;
        float stored;
    };
    const Case cases[] = {
        {0, 50.0f, "rect 0,50 20,100", 50.0f},  {1, 50.0f, "rect 0,0 10,100", 50.0f},
        {2, 25.0f, "rect 0,0 20,25", 25.0f},    {0, 150.0f, "rect 0,0 20,100", 100.0f},
        {0, -5.0f, "", 0.0f},
    };
    for (const Case& c : cases) {
        auto b = bar(c.direction);
        b->value = c.v;
        RecordingContext dc;
        b->Draw(dc);
        EXPECT_TRUE(dc.hasFilled("rect 0,0 20,100", 0xFFFFFF)) << c.direction;
        if (*c.filled)
            EXPECT_TRUE(dc.hasFilled(c.filled, 0x00AA00)) << c.direction << " " << c.v;
        else
            EXPECT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(b->value, c.stored);
    }
    // Leftward: the whole bar in the fill colour, the unfilled part over it.
    auto left = bar(3);
    left->shapeRect = {0, 0, 100, 20};
    left->value = 30.0f;
    left->maxFill = 50;
    RecordingContext dc;
    left->Draw(dc);
    EXPECT_TRUE(dc.hasFilled("rect 0,0 100,20", 0x00AA00));
    EXPECT_TRUE(dc.hasFilled("rect 0,0 85,20", 0xFFFFFF));
    // Off line the bar stands at its low end.
    auto off = bar(0);
    off->value = 80.0f;
    off->online = false;
    RecordingContext offDc;
    off->Draw(offDc);
    EXPECT_EQ(off->value, 0.0f);
    // An empty range draws nothing.
    auto empty = bar(0);
    empty->minValue = 100.0;
    RecordingContext emptyDc;
    empty->Draw(emptyDc);
    EXPECT_TRUE(emptyDc.calls.empty());
}

TEST(BarObject, MinimumFillAtTheMinimumValue)
{
    // "最小填充值" 20 and "最大填充值" 80 of a bar 100 high: 20 filled at the minimum value, 50 half
    // way, 80 at the maximum.
    for (const auto& [v, filled] : {std::pair{0.0f, "rect 0,80 20,100"}, std::pair{50.0f, "rect 0,50 20,100"},
                                    std::pair{100.0f, "rect 0,20 20,100"}}) {
        auto b = bar(0);
        b->minFill = 20;
        b->maxFill = 80;
        b->value = v;
        RecordingContext dc;
        b->Draw(dc);
        EXPECT_TRUE(dc.hasFilled(filled, 0x00AA00)) << v;
    }
}

TEST(BarObject, RedrawOnlyForAThousandthOfTheSpan)
{
    auto b = bar(0);
    const std::tuple<float, float, bool> cases[] = {
        {50.0f, 50.05f, false}, {50.0f, 50.125f, true}, {50.0f, 49.8f, true}, {100.0f, 140.0f, false}};
    for (const auto& [previous, v, draws] : cases) {
        b->previousValue = previous;
        b->value = v;
        RecordingContext dc;
        b->DrawDynamic(dc);
        EXPECT_EQ(!dc.calls.empty(), draws) << previous << " -> " << v;
    }
}

TEST(BarObject, BandColours)
{
    auto b = bar(0);
    b->bands.on = 1;
    b->bands.limits = {10, 20, 30, 40, 50};
    b->bands.colours = {0xB0, 0xB1, 0xB2, 0xB3, 0xB4};
    const std::pair<float, Color> cases[] = {{5, 0xB0}, {15, 0xB1}, {45, 0xB4}, {60, 0xB4}, {20, 0x00AA00}};
    for (const auto& [v, colour] : cases) {
        b->value = v;
        EXPECT_EQ(b->FillColour(), colour) << v;
    }
}

std::shared_ptr<CPointer> pointer()
{
    auto p = std::make_shared<CPointer>();
    p->shapeRect = {100, 50, 110, 60};
    p->direction = graphics::pointer_direction::Right;
    p->travelAxis = graphics::pointer_axis::Right;
    p->travel = 100;
    p->maxValue = 100.0;
    p->minValue = 0.0;
    p->colour = 0x008000;
    p->backColour = kBack;
    return p;
}

TEST(PointerGauge, TipAtTheValuesPlace)
{
    auto p = pointer();
    RecordingContext at;
    p->Draw(at);
    EXPECT_TRUE(at.hasFilled("polygon 100,50 100,60 110,55", 0x008000));
    p->value = 50.0f;
    RecordingContext dc;
    p->DrawDynamic(dc);
    EXPECT_EQ(p->tip, (CPoint{160, 55}));
    // The start place is erased with the triangle's outline through (110, 55) and along row 60.
    EXPECT_TRUE(dc.has("fillrect 100,50 111,61 c" + std::to_string(kBack)));
    EXPECT_TRUE(dc.hasFilled("polygon 150,50 150,60 160,55", 0x008000));
    EXPECT_EQ(p->lastTriangle, (CRect{150, 50, 160, 60}));
    // Next tick the last triangle grown by 2 is erased.
    p->value = 0.0f;
    RecordingContext next;
    p->DrawDynamic(next);
    EXPECT_TRUE(next.has("fillrect 148,48 162,62 c" + std::to_string(kBack)));
    EXPECT_TRUE(next.hasFilled("polygon 100,50 100,60 110,55", 0x008000));
}

TEST(PointerGauge, OutsideTheRangeEmptyRangeAndOffLine)
{
    for (float v : {101.0f, -0.5f}) {
        auto p = pointer();
        p->value = v;
        RecordingContext dc;
        p->DrawDynamic(dc);
        EXPECT_TRUE(dc.calls.empty()) << v;
    }
    auto empty = pointer();
    empty->minValue = 100.0;
    empty->value = 100.0f;
    RecordingContext emptyDc;
    empty->DrawDynamic(emptyDc);
    EXPECT_TRUE(emptyDc.calls.empty());
    // Off line: -1, which a range from -10 shows.
    auto off = pointer();
    off->minValue = -10.0;
    off->maxValue = 90.0;
    off->value = 50.0f;
    off->online = false;
    RecordingContext offDc;
    off->DrawDynamic(offDc);
    EXPECT_EQ(off->value, -1.0f);
    EXPECT_EQ(off->tip, (CPoint{119, 55}));
}

TEST(PointerGauge, FilledRectanglesInThePathRepainted)
{
    const CRect area{100, 50, 210, 60};
    struct Case {
        CRect r;
        bool repainted;
    };
    const Case cases[] = {
        {{105, 52, 120, 58}, true},  // inside (configuration 1)
        {{90, 40, 220, 70}, true},   // enclosing (9)
        {{100, 50, 210, 60}, false}, // equal
        {{150, 40, 160, 70}, true},  // across, between the sides (10)
        {{90, 52, 220, 58}, true},   // across the other way (11)
        {{0, 0, 50, 50}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InTravelArea(area, c.r), c.repainted) << c.r.left << "," << c.r.top;

    graphics::DrawObjectList list;
    auto behind = test::Placed<CSolidRect>(code::CSolidRect, {150, 40, 160, 70});
    behind->fillColour = 0x123456;
    behind->borderColour = 0x654321;
    list.push_back(behind);
    list.push_back(test::Placed<CSolidRect>(code::CSolidRect, {0, 0, 50, 50}));
    StationDisplay station;
    station.mainObjects = &list;
    auto p = pointer();
    p->display = &station;
    p->value = 10.0f;
    RecordingContext dc;
    p->DrawDynamic(dc);
    const auto calls = drawn(dc);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], (Drawn{"rect 150,40 160,70", 0x654321, 0x123456}));
    EXPECT_EQ(calls.back().call, "polygon 110,50 110,60 120,55");
}

std::shared_ptr<CSwitch> switchObject()
{
    auto s = std::make_shared<CSwitch>();
    s->textOrigin = {10, 20};
    s->shapeRect = {10, 20, 40, 36};
    s->font.height = 16;
    s->backColour = kBack;
    s->text0 = "停";
    s->text1 = "运行中";
    s->text0Colour = 0x0000FF;
    s->text1Colour = 0x00FF00;
    s->background0 = 0x000010;
    s->background1 = 0x000011;
    s->transparent = 0;
    s->pointName = "DI_004";
    return s;
}

TEST(SwitchObject, StateTextsColoursAndEraseBox)
{
    auto s = switchObject();
    RecordingContext first;
    s->DrawDynamic(first);
    // Before the first update the state is -1: the text of state 1. The erased box is as wide as
    // the longest text ("运行中", 9 bytes of 6 units) plus 5 and as high as the font plus 2; what the
    // opaque text (10,20 64,36) covers (from a unit within its edges) is not given back.
    const std::string back = " c" + std::to_string(kBack);
    EXPECT_EQ(drawn(first, "fillrect"), (std::vector<Drawn>{{"fillrect 10,35 69,38" + back, 0, 0},
                                                            {"fillrect 63,20 69,36" + back, 0, 0}}));
    EXPECT_TRUE(first.has("background opaque c17"));
    EXPECT_TRUE(first.has("text 运行中 @10,20 h16 c65280"));
    EXPECT_EQ(s->shapeRect, (CRect{10, 20, 64, 36}));

    test::PointFixture points;
    points.tables->statusRecords[1].online = 1;
    s->station = 1;
    s->pointKind = 4;
    s->pointNumber = 4;
    points.SetState(4, 4, 0);
    s->UpdateInputs(points.Inputs());
    RecordingContext zero;
    s->DrawDynamic(zero);
    EXPECT_EQ(drawn(zero, "fillrect"), (std::vector<Drawn>{{"fillrect 10,35 69,38" + back, 0, 0},
                                                           {"fillrect 27,20 69,36" + back, 0, 0}}));
    EXPECT_TRUE(zero.has("text 停 @10,20 h16 c255"));
    EXPECT_TRUE(zero.has("background opaque c16"));

    // Packed: the block bit, and the packed station decides on line.
    s->connectionKind = graphics::switch_link::PackedPoint;
    s->packedStation = test::kDeviceBlockStation;
    s->packedType = 0;
    s->packedBlock = test::kDeviceBlock;
    s->packedBit = 3;
    s->station = 9;
    points.SetDeviceWord(0x8);
    s->UpdateInputs(points.Inputs());
    EXPECT_EQ(s->digitalState, 1);
    EXPECT_EQ(s->station, test::kDeviceBlockStation);
    EXPECT_EQ(s->StateText(), "运行中");
    points.tables->statusRecords[1].online = 0;
    s->UpdateInputs(points.Inputs());
    EXPECT_EQ(s->StateText(), "DI_004");

    // The full repaint: the text of state 0 in the static colours.
    s->textColour = 0x123456;
    RecordingContext full;
    s->Draw(full);
    EXPECT_TRUE(full.has("text 停 @10,20 h16 c1193046"));
}

} // namespace
} // namespace dcs::station::displays_test
