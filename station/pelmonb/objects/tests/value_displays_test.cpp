// PelmonB's value displays drawn through the recording context against values worked out by
// hand: the data value's texts (formats, units, time points, the off-line caption), its bands and
// erasing, and its binding; the bar's fill, clamp and redraw threshold by direction; the pointer's
// needle in both directions; the clock's checked format and growing rectangle; the switch's texts
// by state; and stored formats that must not reach the formatting functions.
#include "graphics/model/clock_object.h"
#include "graphics/model/data_object.h"
#include "graphics/model/display_formats.h"
#include "graphics/model/type_codes.h"
#include "station/objects/testing/give_back_probe.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/pelmonb/objects/bar.h"
#include "station/pelmonb/objects/clock.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/pointer.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

namespace dcs::station::pelmonb::value_displays {
namespace {

namespace code = graphics::type_code;
using station::test::drawn;
using station::test::Drawn;

constexpr Color kBack = 0x404040;
constexpr int kAI = 0, kAO = 3, kDI = 4, kTM = 8;

// The calls of a context that paint: rectangles, fills, polygons and texts.
std::vector<std::string> paints(const RecordingContext& dc)
{
    std::vector<std::string> out;
    for (const auto& c : dc.calls)
        if (c.text.starts_with("rect") || c.text.starts_with("fillrect") || c.text.starts_with("polygon") ||
            c.text.starts_with("text"))
            out.push_back(c.text);
    return out;
}

// The text calls of a context.
std::vector<std::string> texts(const RecordingContext& dc)
{
    std::vector<std::string> out;
    for (const auto& t : dc.texts())
        if (t.starts_with("text "))
            out.push_back(t);
    return out;
}

template <class T>
std::shared_ptr<T> make(int typeCode)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->backColour = kBack;
    o->station = 1;
    return o;
}

std::shared_ptr<CData> dataObject(float v)
{
    auto d = make<CData>(code::CData);
    d->textOrigin = {20, 30};
    d->shapeRect = {20, 30, 30, 40};
    d->font.height = 16;
    d->transparent = 0;
    d->textColour = 0x000001;
    d->backgroundColour = 0xFFFFFF;
    d->caption2 = "通讯中断";
    d->pointName = "AI_007";
    d->value = v;
    return d;
}

TEST(PelmonData, TextsOfValuesTimePointsAndFormats)
{
    struct Case {
        int kind;
        float value;
        const char* format;
        int showUnit;
        const char* text;
    };
    const Case cases[] = {
        {kTM, 59.9f, "%5.4f", 0, "0:0:59"},
        {kTM, 60.0f, "%5.4f", 0, "0:0:60"},
        {kTM, 61.0f, "%5.4f", 0, "0:1:1"},
        {kTM, 3600.0f, "%5.4f", 0, "0:60:0"},
        {kTM, 3601.0f, "%5.4f", 0, "1:0:1"},
        {kTM, -75.0f, "%5.4f", 0, "-0:1:15"},
        {kTM, 7322.0f, "%5.4f", 1, "2:2:2MPa"},
        {kAI, 3.14159f, "%5.4f", 1, "3.1416MPa"},
        {kAI, 3.14159f, "%6.2f", 0, "  3.14"},
        // A stored format that is not one number conversion writes as "%5.4f".
        {kAI, 3.14159f, "%s%s%n", 0, "3.1416"},
        {kAI, 3.14159f, "%d", 0, "3.1416"},
        {kAI, 3.14159f, "%5.1f%5.1f", 1, "3.1416MPa"},
    };
    for (const Case& c : cases) {
        auto d = dataObject(c.value);
        d->liveKind = c.kind;
        d->valueFormat = c.format;
        d->showUnit = c.showUnit;
        d->unit = "MPa";
        RecordingContext dc;
        d->DrawDynamic(dc);
        EXPECT_EQ(texts(dc), std::vector<std::string>{"text " + std::string(c.text) + " @20,30 h16 c1"}) << c.value << " " << c.format;
    }
}

TEST(PelmonData, BandColoursStartFromTheStoredColoursEachTime)
{
    auto d = dataObject(0.0f);
    d->textBands = {1, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4}, {10, 20, 30, 40, 50}, {}};
    d->backgroundBands = {1, {0xB0, 0xB1, 0xB2, 0xB3, 0xB4}, {10, 20, 30, 40, 50}, {}};
    // A value on a threshold keeps what the earlier rules gave: the stored colour, even right after
    // a value that had a band.
    const std::pair<float, Color> cases[] = {{5, 0xC0}, {15, 0xC1}, {20, 0x000001}, {25, 0xC2},
                                             {45, 0xC4}, {60, 0xC4}, {50, 0x000001}, {10, 0x000001}};
    for (const auto& [v, colour] : cases) {
        d->value = v;
        RecordingContext dc;
        d->DrawDynamic(dc);
        ASSERT_EQ(texts(dc).size(), 1u);
        EXPECT_TRUE(texts(dc)[0].ends_with(" c" + std::to_string(colour))) << v << ": " << texts(dc)[0];
        const Color back = colour == 0x000001 ? 0xFFFFFF : colour - 0x10;
        EXPECT_TRUE(dc.has("background opaque c" + std::to_string(back))) << v;
    }
    EXPECT_EQ(d->textColour, 0x000001u);
    EXPECT_EQ(d->backgroundColour, 0xFFFFFFu);
}

TEST(PelmonData, ErasesThePreviousExtentBeforeTheText)
{
    auto d = dataObject(1.0f);
    d->designExtent = {1024, 768};
    RecordingContext first;
    d->DrawDynamic(first);
    // The box of "1.0000" (6 units a byte in the recording context), which holds the 10 by 10
    // square of the load, is filled in the text background, then the text is drawn and measured.
    EXPECT_EQ(drawn(first, "rect"), (std::vector<Drawn>{{"rect 20,30 56,46", 0xFFFFFF, 0xFFFFFF}}));
    EXPECT_EQ(paints(first), (std::vector<std::string>{"rect 20,30 56,46", "text 1.0000 @20,30 h16 c1"}));
    EXPECT_EQ(d->shapeRect, (CRect{20, 30, 56, 46}));
    EXPECT_EQ(d->position, d->shapeRect);
    EXPECT_EQ(d->textExtent, (CPoint{36, 16}));
    // The font width rule: trunc(0.3 x (-16 x 1024 / 768 = -21)) = -6, written back.
    EXPECT_EQ(d->font.width, -6);

    // Longer: its box holds the shorter extent; shorter again: the longer extent is the picture's
    // again and the shorter box the text background's.
    d->value = 1234.5f;
    RecordingContext longer;
    d->DrawDynamic(longer);
    EXPECT_EQ(paints(longer), (std::vector<std::string>{"rect 20,30 74,46", "text 1234.5000 @20,30 h16 c1"}));
    d->value = 2.0f;
    RecordingContext shorter;
    d->DrawDynamic(shorter);
    // The longer extent beyond the shorter box (from a unit within it) is the picture's again.
    EXPECT_EQ(paints(shorter), (std::vector<std::string>{"fillrect 55,30 74,46 c4210752", "rect 20,30 56,46",
                                                         "text 2.0000 @20,30 h16 c1"}));
    d->value = 1234.5f;
    d->DrawDynamic(longer);
    d->value = 2.0f;
    d->transparent = 1;
    RecordingContext transparent;
    d->DrawDynamic(transparent);
    // Transparent: erased in the picture background.
    EXPECT_EQ(paints(transparent), (std::vector<std::string>{"fillrect 20,30 74,46 c4210752", "text 2.0000 @20,30 h16 c1"}));
    EXPECT_TRUE(transparent.has("background transparent"));
    EXPECT_EQ(d->shapeRect, (CRect{20, 30, 56, 46}));
}

TEST(PelmonData, BindingByKindAndTheOffLineCaption)
{
    test::Window w;
    w.station.tables->statusRecords[1].online = 1;
    w.station.SetValue(kAI, 3, 12.5);
    w.station.SetValue(kAO, 2, 7.25);
    w.station.SetState(kTM, 4, 3725);
    w.station.SetState(kDI, 1, 1);
    auto bound = [&](int kind, int number, int station) {
        auto d = dataObject(99.0f);
        d->pointKind = kind;
        d->pointNumber = number;
        d->station = station;
        d->goodFlag = d->normalFlag = 0;
        w.objects = {d};
        return std::pair{d, texts(w.Tick())};
    };
    using Texts = std::vector<std::string>;
    auto [ai, aiText] = bound(kAI, 3, 1);
    EXPECT_EQ(aiText, Texts{"text 12.5000 @20,30 h16 c1"});
    EXPECT_EQ(ai->previousValue, 99.0f);
    EXPECT_EQ(bound(kAO, 2, 1).second, Texts{"text 7.2500 @20,30 h16 c1"});
    EXPECT_EQ(bound(kTM, 4, 1).second, Texts{"text 1:2:5 @20,30 h16 c1"});
    // A digital kind keeps the value stored in the picture.
    auto [di, diText] = bound(kDI, 1, 1);
    EXPECT_EQ(diText, Texts{"text 99.0000 @20,30 h16 c1"});
    EXPECT_EQ(di->previousValue, 0.0f);
    EXPECT_EQ(di->goodFlag, 1); // the view presets the flags for every kind
    // Off line (on-line word 0, or a station number without a record): the caption stored second.
    w.station.tables->statusRecords[0].online = 1;
    for (int station : {2, 0, 101, -1})
        EXPECT_EQ(bound(kAI, 3, station).second, Texts{"text 通讯中断 @20,30 h16 c1"}) << station;
}

TEST(PelmonData, FlagsFromThePointRecord)
{
    station::test::PointFixture points;
    StationPoint* p = points.points.Find(PointKind::AI, 2);
    ASSERT_NE(p, nullptr);
    p->live.changeFlag = 0;        // quality bad
    p->live.forcedAlarmMarker = 0; // forced
    p->live.status = 0x41;
    auto d = dataObject(0.0f);
    d->pointKind = kAI;
    d->pointNumber = 2;
    d->UpdateInputs(points.Inputs(), FlagPreset::Keep);
    EXPECT_EQ(d->goodFlag, 0);
    EXPECT_EQ(d->normalFlag, 0);
    EXPECT_EQ(d->statusWord, 0x41);
    // The pop-up windows do not preset: a TM point leaves the flags as they were until drawn.
    d->pointKind = kTM;
    d->UpdateInputs(points.Inputs(), FlagPreset::Keep);
    EXPECT_EQ(d->goodFlag, 0);
    d->UpdateInputs(points.Inputs(), FlagPreset::Preset);
    EXPECT_EQ(d->goodFlag, 1);
    EXPECT_EQ(d->normalFlag, 1);
}

std::shared_ptr<CBar> barObject(int direction)
{
    auto b = make<CBar>(code::CBar);
    b->shapeRect = {10, 10, 30, 110};
    b->direction = direction;
    b->barColour = 0x00A000;
    b->backgroundColour = 0xFFFFFF;
    b->maxFill = 80;
    b->minValue = 0.0;
    b->maxValue = 100.0;
    return b;
}

TEST(PelmonBar, FillByDirection)
{
    // fill(n) = trunc(v x 80 x n x 0.01 / 100): v = 33.3, n = 100 -> 26 (26.64); n = 20 -> 5.
    struct Case {
        int direction;
        std::vector<Drawn> calls;
    };
    const Case cases[] = {
        {0, {{"rect 10,10 30,110", 0, 0xFFFFFF}, {"rect 10,84 30,110", 0, 0x00A000}}},
        {1, {{"rect 10,10 30,110", 0, 0xFFFFFF}, {"rect 10,10 15,110", 0, 0x00A000}}},
        {3, {{"rect 10,10 30,110", 0, 0x00A000}, {"rect 10,10 25,110", 0, 0xFFFFFF}}},
        {2, {{"rect 10,10 30,110", 0, 0xFFFFFF}, {"rect 10,10 30,36", 0, 0x00A000}}},
    };
    for (const Case& c : cases) {
        auto b = barObject(c.direction);
        b->value = 33.3f;
        b->previousValue = 0.0f;
        RecordingContext full, tick;
        b->Draw(full);
        EXPECT_EQ(drawn(full), c.calls) << c.direction;
        b->previousValue = 0.0f;
        b->DrawDynamic(tick);
        EXPECT_EQ(drawn(tick), c.calls) << c.direction;
    }
}

TEST(PelmonBar, ClampThresholdOffLineAndEmptySpan)
{
    test::Window w;
    w.station.tables->statusRecords[1].online = 1;
    auto b = barObject(0);
    b->pointKind = kAI;
    b->pointNumber = 1;
    b->bands = {1, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4}, {20, 40, 60, 80, 100}, {}};
    w.objects = {b};
    // Above the maximum: the colour of the value before clamping, maximum-fill percent, and the
    // maximum stored back.
    w.station.SetValue(kAI, 1, 150.0);
    EXPECT_EQ(drawn(w.Tick()), (std::vector<Drawn>{{"rect 10,10 30,110", 0, 0xFFFFFF}, {"rect 10,30 30,110", 0, 0xC4}}));
    EXPECT_EQ(b->value, 100.0f);
    // Moves below a thousandth of the span (0.1) paint nothing.
    w.station.SetValue(kAI, 1, 99.95);
    EXPECT_TRUE(w.Tick().calls.empty());
    w.station.SetValue(kAI, 1, 99.8);
    EXPECT_FALSE(w.Tick().calls.empty());
    // Off line: the minimum, an empty bar.
    w.station.tables->statusRecords[1].online = 0;
    EXPECT_EQ(drawn(w.Tick()), (std::vector<Drawn>{{"rect 10,10 30,110", 0, 0xFFFFFF}}));
    EXPECT_EQ(b->value, 0.0f);
    // Direction 2 fills downwards from the top edge.
    w.station.tables->statusRecords[1].online = 1;
    b->direction = 2;
    w.station.SetValue(kAI, 1, 250.0);
    EXPECT_EQ(drawn(w.Tick()), (std::vector<Drawn>{{"rect 10,10 30,110", 0, 0xFFFFFF}, {"rect 10,10 30,90", 0, 0xC4}}));
    EXPECT_EQ(b->value, 100.0f);
    // A range without span paints nothing.
    b->direction = 0;
    b->minValue = b->maxValue = 50.0;
    w.station.SetValue(kAI, 1, 10.0);
    RecordingContext full;
    b->Draw(full);
    EXPECT_TRUE(w.Tick().calls.empty());
    EXPECT_TRUE(full.calls.empty());
}

std::shared_ptr<CPointer> pointerObject(int direction)
{
    auto p = make<CPointer>(code::CPointer);
    p->shapeRect = {100, 200, 120, 210};
    p->direction = direction;
    p->travelAxis = graphics::TravelAxisOfDirection(direction); // as the editor's record reads
    p->travel = 100;
    p->colour = 0x00C0C0;
    p->minValue = 0.0;
    p->maxValue = 100.0;
    p->pointKind = kAI;
    p->pointNumber = 1;
    return p;
}

TEST(PelmonPointer, NeedleMovesAlongItsDirectionByTheTravel)
{
    // The editor's directions: "由左至右" (0) points right and moves right, "由上至下" (1) points
    // down and moves down, "由右至左" (2) left and left, "由下至上" (3) up and up; the needle of the
    // maximum lies the travel (100) beyond its rest.
    struct Case {
        int direction;
        const char* staticTriangle;
        const char* atMinimum;
        const char* atMaximum;
        const char* eraseAfterMaximum; // the needle of the maximum grown by 2, resp. 1, filled
    };
    const Case cases[] = {
        {0, "polygon 100,200 100,210 120,205", "polygon 100,200 100,210 120,205", "polygon 200,200 200,210 220,205",
         "fillrect 198,198 222,212"},
        {1, "polygon 100,200 100,210 120,205", "polygon 100,200 120,200 110,210", "polygon 100,300 120,300 110,310",
         "fillrect 98,298 122,312"},
        {2, "polygon 100,200 120,200 110,210", "polygon 120,200 120,210 100,205", "polygon 20,200 20,210 0,205",
         "fillrect -1,199 21,211"},
        {3, "polygon 100,200 120,200 110,210", "polygon 100,210 120,210 110,200", "polygon 100,110 120,110 110,100",
         "fillrect 99,99 121,111"},
    };
    for (const Case& c : cases) {
        test::Window w;
        w.station.tables->statusRecords[1].online = 1;
        auto p = pointerObject(c.direction);
        w.objects = {p};
        RecordingContext repaint;
        p->Draw(repaint);
        EXPECT_EQ(paints(repaint), std::vector<std::string>{c.staticTriangle}) << c.direction;
        EXPECT_EQ(p->triangleWidth, 20);
        EXPECT_EQ(p->triangleHeight, 10);

        w.station.SetValue(kAI, 1, 0.0);
        const auto atMinimum = drawn(w.Tick());
        ASSERT_EQ(atMinimum.size(), 3u) << c.direction;
        // The own rectangle, with the outline of the needle at rest on its right and bottom edges.
        EXPECT_EQ(atMinimum[1].call, "fillrect 100,200 121,211 c" + std::to_string(kBack));
        EXPECT_EQ(atMinimum[2], (Drawn{c.atMinimum, 0x00C0C0, 0x00C0C0}));

        w.station.SetValue(kAI, 1, 100.0);
        EXPECT_EQ(paints(w.Tick()).back(), c.atMaximum) << c.direction;
        // Above the maximum nothing is drawn: the last needle stays.
        w.station.SetValue(kAI, 1, 100.5);
        EXPECT_TRUE(w.Tick().calls.empty()) << c.direction;
        // Off line: the minimum, after erasing the last needle grown.
        w.station.tables->statusRecords[1].online = 0;
        const auto offline = paints(w.Tick());
        ASSERT_EQ(offline.size(), 3u);
        EXPECT_EQ(offline[0], std::string(c.eraseAfterMaximum) + " c" + std::to_string(kBack)) << c.direction;
        EXPECT_EQ(offline[2], c.atMinimum) << c.direction;
        EXPECT_EQ(p->value, 0.0f);
    }
}

TEST(PelmonPointer, WorkedPositionAndRangesThatDrawNothing)
{
    auto p = pointerObject(0);
    RecordingContext repaint;
    p->Draw(repaint);
    // trunc(37.5 x 100 / 100) = 37 right of the right edge 120: tip x 157.
    p->value = 37.5f;
    RecordingContext dc;
    p->DrawDynamic(dc);
    EXPECT_EQ(paints(dc).back(), "polygon 137,200 137,210 157,205");
    EXPECT_EQ(p->tip, (CPoint{157, 205}));
    for (float v : {-0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        p->value = v;
        RecordingContext none;
        p->DrawDynamic(none);
        EXPECT_TRUE(none.calls.empty()) << v;
    }
    p->minValue = p->maxValue = 37.5;
    p->value = 37.5f;
    RecordingContext none;
    p->DrawDynamic(none);
    EXPECT_TRUE(none.calls.empty());
}

class PelmonClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

std::shared_ptr<CClock> clockObject(const std::string& format)
{
    auto c = make<CClock>(code::CClock);
    c->shapeRect = {40, 50, 50, 60};
    c->font.height = 20;
    c->secondColour = 0x0000FF;
    c->textColour = 0x123456;
    c->backgroundColour = 0x00FF00;
    c->transparent = 0;
    c->format = format;
    c->SetTime(1700000000); // 2023-11-14 22:13:20 UTC
    return c;
}

TEST_F(PelmonClock, CheckedFormatAndTheRectangleFollowingTheText)
{
    const std::pair<const char*, const char*> formats[] = {
        {"%I:%M:%S", "10:13:20"}, // 12-hour, no AM/PM
        {"%Y-%m-%d %H:%M", "2023-11-14 22:13"},
        {"%Q", "10:13:20"},
        {"%s%s%n", "10:13:20"},
        {"%H:%", "10:13:20"},
        {"%5H", "10:13:20"},
        {"100%%", "100%"},
    };
    for (const auto& [format, text] : formats) {
        auto c = clockObject(format);
        RecordingContext dc;
        c->Draw(dc);
        EXPECT_EQ(texts(dc), std::vector<std::string>{"text " + std::string(text) + " @40,50 h20 c255"}) << format;
        EXPECT_EQ(c->textColour, 0x0000FFu); // the last text colour takes the text colour
    }

    auto c = clockObject("%H:%M");
    c->designExtent = {800, 600};
    RecordingContext repaint;
    c->Draw(repaint);
    // The repaint does not erase; the rectangle follows "22:13".
    EXPECT_EQ(paints(repaint), std::vector<std::string>{"text 22:13 @40,50 h20 c255"});
    EXPECT_TRUE(repaint.has("background opaque c65280"));
    EXPECT_EQ(c->shapeRect, (CRect{40, 50, 70, 70}));
    EXPECT_EQ(c->position, c->shapeRect);
    EXPECT_EQ(c->font.width, -7); // trunc(0.3 x (-20 x 800 / 600 = -26))
    // Longer: the opaque text covers the old rectangle, and the rectangle grows.
    c->format = "%Y-%m-%d %H:%M";
    RecordingContext longer;
    c->DrawDynamic(longer);
    EXPECT_EQ(paints(longer), (std::vector<std::string>{"text 2023-11-14 22:13 @40,50 h20 c255"}));
    EXPECT_EQ(c->shapeRect, (CRect{40, 50, 136, 70}));
    // Shorter: the next tick gives the old rectangle beyond the new text (from a unit within it)
    // back to the picture.
    c->format = "%H";
    RecordingContext shorter;
    c->DrawDynamic(shorter);
    EXPECT_EQ(paints(shorter), (std::vector<std::string>{"fillrect 51,50 136,70 c4210752", "text 22 @40,50 h20 c255"}));
    EXPECT_EQ(c->shapeRect, (CRect{40, 50, 52, 70}));
}

TEST(TimePatterns, OnlyKnownConversionsPass)
{
    for (const char* good : {"%I:%M:%S", "%Y-%m-%d, %a", "%d/%H:%M:%S", "%%", "", "plain", "%A %B %j %U %W %Z"})
        EXPECT_TRUE(graphics::IsKnownTimePattern(good)) << good;
    for (const char* bad : {"%Q", "%", "ab%", "%Ey", "%5S", "%-d", "%#d", "%H%"})
        EXPECT_FALSE(graphics::IsKnownTimePattern(bad)) << bad;
    EXPECT_EQ(graphics::CheckedTimePattern("%Q"), "%I:%M:%S");
    EXPECT_EQ(graphics::CheckedTimePattern("%H"), "%H");
}

std::shared_ptr<CSwitch> switchObject()
{
    auto s = make<CSwitch>(code::CSwitch);
    s->textOrigin = {10, 20};
    s->shapeRect = {10, 20, 20, 30};
    s->font.height = 16;
    s->pointKind = kDI;
    s->pointNumber = 1;
    s->pointName = "DI_001";
    s->text0 = "OFF";
    s->text1 = "RUNNING";
    s->transparent = 0;
    s->textColour = 0x111111;
    s->backgroundColour = 0x222222;
    s->text0Colour = 0xA0;
    s->text1Colour = 0xA1;
    s->background0 = 0xB0;
    s->background1 = 0xB1;
    return s;
}

TEST(PelmonSwitch, TextsAndColoursByState)
{
    test::Window w;
    w.station.tables->statusRecords[1].online = 1;
    auto s = switchObject();
    RecordingContext repaint;
    s->Draw(repaint);
    EXPECT_EQ(paints(repaint), std::vector<std::string>{"text OFF @10,20 h16 c1118481"});
    EXPECT_TRUE(repaint.has("background opaque c2236962"));
    EXPECT_EQ(s->shapeRect, (CRect{10, 20, 28, 36}));

    // State -1 before the first reading (the binding of an AI point never gives one): state 1.
    s->pointKind = kAI;
    w.objects = {s};
    RecordingContext first = w.Tick();
    EXPECT_EQ(s->digitalState, -1);
    // The opaque "RUNNING" covers the repaint's "OFF": nothing is given back.
    EXPECT_EQ(drawn(first, "fillrect"), std::vector<Drawn>{});
    EXPECT_EQ(paints(first).back(), "text RUNNING @10,20 h16 c161");
    EXPECT_TRUE(first.has("background opaque c177"));
    EXPECT_EQ(s->backgroundColour, 0xB1u);
    EXPECT_EQ(s->shapeRect, (CRect{10, 20, 52, 36}));

    // Long to short: the long text's rectangle beyond the short one is given back, no tail remains.
    s->pointKind = kDI;
    w.station.SetState(kDI, 1, 0);
    EXPECT_EQ(paints(w.Tick()), (std::vector<std::string>{"fillrect 27,20 52,36 c4210752", "text OFF @10,20 h16 c160"}));
    EXPECT_EQ(s->previousDigitalValue, -1);
    EXPECT_EQ(s->shapeRect, (CRect{10, 20, 28, 36}));
    // Off line: the point name in the state's colours.
    w.station.tables->statusRecords[1].online = 0;
    w.station.SetState(kDI, 1, 1);
    EXPECT_EQ(paints(w.Tick()).back(), "text DI_001 @10,20 h16 c161");
}

TEST(PelmonSwitch, PackedBitTakesThePackedStation)
{
    test::Window w;
    w.station.tables->statusRecords[station::test::kDeviceBlockStation].online = 1;
    auto s = switchObject();
    s->station = 9; // off line until the packed station replaces it
    s->connectionKind = graphics::switch_link::PackedPoint;
    s->packedStation = station::test::kDeviceBlockStation;
    s->packedType = 0;
    s->packedBlock = station::test::kDeviceBlock;
    s->packedBit = 2;
    w.objects = {s};
    w.station.SetDeviceWord(0x4);
    EXPECT_EQ(paints(w.Tick()).back(), "text RUNNING @10,20 h16 c161");
    EXPECT_EQ(s->station, station::test::kDeviceBlockStation);
    w.station.SetDeviceWord(0x3);
    EXPECT_EQ(paints(w.Tick()).back(), "text OFF @10,20 h16 c160");
    EXPECT_EQ(s->previousDigitalValue, 1);
}

// Stored formats from a picture file that must not reach printf or strftime: the fall-backs show.
TEST_F(PelmonClock, HostileStoredFormatsShowTheFallbacks)
{
    auto editorData = std::make_shared<graphics::CData>();
    editorData->typeCode = code::CData;
    editorData->valueFormat = "%s%s%n";
    editorData->value = 2.5f;
    editorData->station = 1;
    auto data = test::ThroughRecord<CData>(editorData);
    auto editorClock = std::make_shared<graphics::CClock>();
    editorClock->typeCode = code::CClock;
    editorClock->format = "%Q%s%n%";
    editorClock->time.seconds = 1700000000;
    auto clock = test::ThroughRecord<CClock>(editorClock);
    ASSERT_TRUE(data && clock);
    RecordingContext dc;
    data->Draw(dc);
    clock->Draw(dc);
    EXPECT_EQ(texts(dc).size(), 2u);
    EXPECT_TRUE(texts(dc)[0].starts_with("text 2.5000 @")) << texts(dc)[0];
    EXPECT_TRUE(texts(dc)[1].starts_with("text 10:13:20 @")) << texts(dc)[1];
}

TEST(PelmonTexts, OnThePictureRepeatingTheirDrawingOverAnUnchangedCanvasTheyDrawNothing)
{
    auto value = dataObject(12.5f);
    value->transparent = 1;
    auto state = switchObject();
    state->transparent = 1;
    state->digitalState = 1;
    auto clock = clockObject("%H:%M:%S");
    clock->transparent = 1;
    struct Row {
        const char* what;
        std::shared_ptr<graphics::CDraw> display;
        std::function<void(DrawContext&)> redraw;
        CRect within;
        std::function<void()> change;
    } rows[] = {
        {"value", value, [value](DrawContext& dc) { value->DrawDynamic(dc); }, {22, 32, 30, 40},
         [value] { value->value = 7.25f; }},
        {"switch", state, [state](DrawContext& dc) { state->DrawDynamic(dc); }, {12, 22, 20, 30},
         [state] { state->digitalState = 0; }},
        {"clock", clock, [clock](DrawContext& dc) { clock->DrawDynamic(dc); }, {42, 52, 50, 60},
         [clock] { clock->SetTime(1700000001); }},
    };
    // The first drawing gives the box of the load back; the same text over the same canvas draws
    // nothing; over a canvas changed under it, it gives its text's area back and draws it again;
    // another text gives back.
    for (const Row& row : rows)
        EXPECT_EQ(station::test::RunGiveBackSteps(row.display, row.redraw, row.within, row.change),
                  (station::test::GiveBackSteps{1, 0, true, 1, true, 1}))
            << row.what;
}

} // namespace
} // namespace dcs::station::pelmonb::value_displays
