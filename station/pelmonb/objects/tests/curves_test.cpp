// PelmonB's curves: the editor's four-pen trend and X-Y records, the trend on its divider through
// the tick, its clamp and legend (the unclamped value, the name of an off-line pen, the bottom-sixth
// strip), a pen at its minimum inside the frame at a quarter window's scale, pens and grids without
// a range or divisions, the X-Y curve's still point and clamp, and the view's copies (the first 10
// trends and 6 X-Y curves, found by their points, traces exchanged).
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/qt/painter_context.h"
#include "station/pelmonb/objects/saved_curves.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"
#include "station/pelmonb/objects/trend_curve.h"
#include "station/pelmonb/objects/xy_curve.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dcs::station::pelmonb::curves_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;
namespace code = graphics::type_code;

// The editor's trend record: own rectangle 0,0 400,300, plot 40,5 340,195, pen p (1..4) colour
// 0x10 + p on station 1, AI number p, limits 0 and 10 p, named "P<p>"; pens 1 and 3 enabled;
// divider 4, time-span code 0.
Fixture TrendRecord()
{
    Fixture f;
    f.i({0, 0, 400, 300}).i({40, 5, 340, 195}).i({0x0A, 0x0B, 0x0C, 0x0D}).i({0x11, 0x12, 0x13, 0x14});
    f.i({4, 3, 1}).d(100.0).d(0.0).i({1, 0, 1, 0}).d(1.0).d(0.0).i({1, 1, 1, 1}).i({1, 2, 3, 4}).i({0, 0, 0, 0});
    f.s("P1").s("P2").s("P3").s("P4").i({4, 0}).d(0).d(0).d(0).d(0).d(10).d(20).d(30).d(40);
    return f;
}

// The editor's X-Y record: X AI 1 over 0..100, Y AI 2 over 0..1, five divisions each.
Fixture XYRecord()
{
    Fixture f;
    f.i({0, 0, 400, 350}).i({28, 5, 395, 300}).i({0, 300, 400, 350}).i({0x008000, 0xC0C0C0, 0xFFFFFF, 0});
    f.f(100.0f).f(0.0f).f(1.0f).f(0.0f).i({5, 5, 0, 0, 50}).i({15, 15, 15, 15}).i({0, 0, 1, 0});
    f.i({1, 1, 1, 2, 0, 0}).s("X1").s("Y2");
    return f;
}

template <class T>
std::shared_ptr<T> Load(const std::string& cls, const Fixture& record, int typeCode)
{
    const Bytes bytes = graphics::test::framed(cls, Header{}, record);
    CArchive ar(bytes, &PelmonClassRegistry(), "fixture");
    auto o = std::dynamic_pointer_cast<T>(ar.ReadObject());
    EXPECT_EQ(ar.remaining(), 0u);
    if (o)
        o->typeCode = typeCode;
    return o;
}

std::vector<std::string> Strings(const RecordingContext& dc)
{
    std::vector<std::string> out;
    for (const auto& c : dc.calls)
        if (c.text.rfind("text ", 0) == 0)
            out.push_back(c.text.substr(5, c.text.rfind(" @") - 5));
    return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& s)
{
    return std::find(texts.begin(), texts.end(), s) != texts.end();
}

int Count(const RecordingContext& dc, const std::string& prefix)
{
    return static_cast<int>(std::count_if(dc.calls.begin(), dc.calls.end(),
                                           [&](const auto& c) { return c.text.rfind(prefix, 0) == 0; }));
}

TEST(PelmonTrend, EditorRecordAndItsFullPaint)
{
    const auto t = Load<CNewRtCurve>("CNewRtCurve", TrendRecord(), code::CNewRtCurve);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sampleDivider, 4);
    EXPECT_EQ(t->trendPens[2].high, 30.0);
    EXPECT_EQ(t->trendPens[3].point.pointName, "P4");
    EXPECT_EQ(t->histories[0][0], (CPoint{41, 192}));
    EXPECT_EQ(t->histories[0][299], (CPoint{337, 192}))
        << "inside the frame of plot (40, 5, 340, 195): x = trunc(41 + i x 297 / 300), y the last row 192";

    RecordingContext dc;
    t->Draw(dc);
    EXPECT_TRUE(dc.has("font Arial h15 e0"));
    const auto texts = Strings(dc);
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "2.5分钟", "P1", "P3"})) << "the enabled pens' names only";
    EXPECT_EQ(Count(dc, "polyline"), 0);
    // The legend strip is the bottom sixth (250..300): pen 1 at its top left, pen 3 half-way down.
    EXPECT_TRUE(dc.has("text P1 @4,254 h15 c17"));
    EXPECT_TRUE(dc.has("text P3 @4,279 h15 c19"));
}

TEST(PelmonTrend, DividerFourAdvancesEveryFourthTick)
{
    test::Window w;
    auto t = Load<CNewRtCurve>("CNewRtCurve", TrendRecord(), code::CNewRtCurve);
    w.objects.push_back(t);
    w.station.SetValue(0, 1, 5.0);
    std::string drawn;
    for (int tick = 1; tick <= 9; ++tick)
        drawn += w.Tick().calls.empty() ? '.' : 'R';
    EXPECT_EQ(drawn, "...R...R.");
    EXPECT_EQ(t->histories[0][299].y, 99) << "rows 6..192 inside the frame: 192 - 186 x 5 / 10";
    EXPECT_EQ(t->histories[0][298].y, 99);
    EXPECT_EQ(t->histories[0][297].y, 192);
}

TEST(PelmonTrend, ClampedCurveUnclampedLegendAndOffLinePens)
{
    auto t = Load<CNewRtCurve>("CNewRtCurve", TrendRecord(), code::CNewRtCurve);
    t->currentValues[0] = 12.5;
    t->currentValues[2] = 7.0;
    t->penOnline = {1, 1, 0, 1, 1, 1, 1, 1};
    t->backColour = 0x333333;
    RecordingContext dc;
    t->DrawDynamic(dc);
    EXPECT_EQ(t->histories[0][299].y, 6) << "above its maximum: the first row inside the frame";
    // Pen 3: 192 - 186 x 7 / 30 = 148.6.
    EXPECT_EQ(t->histories[2][299].y, 148);
    const auto texts = Strings(dc);
    EXPECT_TRUE(Has(texts, "12.50")) << "the legend shows the value before the clamp";
    EXPECT_TRUE(Has(texts, "P3")) << "an off-line pen shows its name";
    EXPECT_FALSE(Has(texts, "7.00"));
    EXPECT_FALSE(Has(texts, "P2:"));
    EXPECT_TRUE(dc.hasFilled("rect 0,250 400,300", 0x333333)) << "the legend strip";
    // Name "P1:" is 18 wide: its value 3 further; pen 3 on the same rule.
    EXPECT_TRUE(dc.has("text 12.50 @25,254 h15 c17"));
    EXPECT_TRUE(dc.has("text P3 @25,279 h15 c19"));
    // Two pens: each erased and drawn again; the axis line in the grid colour, 2 wide.
    EXPECT_EQ(Count(dc, "polyline"), 4);
    EXPECT_TRUE(dc.has("line 40,195 340,195"));
}

// PelmonB shows its pictures scaled to their windows: the sample layout's quarter window shows a
// 1000 x 600 picture on 640 x 450 pixels, 0.64 across and 0.75 down. The frame's 2 units are one
// pixel there: its lines on the rows and columns where the plot's edges fall (T, B - 1, L, R - 1),
// the ticks' axis line on row B. A pen at its minimum lies 3 units (2.25 pixels) above the plot
// bottom: on row B - 2 or B - 3, inside the frame; the ticks leave the frame's lines as they were.
TEST(PelmonTrend, AtAQuarterWindowsScaleAPenAtItsMinimumDrawsInsideTheFrame)
{
    auto t = Load<CNewRtCurve>("CNewRtCurve", TrendRecord(), code::CNewRtCurve);
    t->shapeRect = {20, 300, 780, 500};
    t->trendPens[0].colour = 0x0000FF;
    t->chartBackground = 0x000000;
    t->axisColour = 0xC0C0C0;
    t->backColour = 0xFFFFFF;
    t->trendPens[2].enabled = 0; // pen 1 alone
    t->ResetHistories();
    const QRgb red = qRgb(255, 0, 0), grey = qRgb(192, 192, 192);
    constexpr double kAcross = 0.64, kDown = 0.75;
    QImage image(640, 450, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterContext dc(painter, Mapping{0, 0, kAcross, kDown});
        t->Draw(dc);
        // At its minimum, at its maximum on ticks 7 to 9.
        for (int tick = 1; tick <= 12; ++tick) {
            t->currentValues[0] = tick >= 7 && tick <= 9 ? 10.0 : 0.0;
            t->DrawDynamic(dc);
        }
    }
    const CRect plot = t->plotRect;
    const int left = static_cast<int>(std::lround(plot.left * kAcross));
    const int right = static_cast<int>(std::lround(plot.right * kAcross));
    const int top = static_cast<int>(std::lround(plot.top * kDown));
    const int bottom = static_cast<int>(std::lround(plot.bottom * kDown));
    ASSERT_GT(right - left, 300);
    ASSERT_GT(bottom - top, 60);
    int broken = 0;
    for (int x = left + 1; x <= right - 2; ++x)
        for (int y : {top, bottom - 1, bottom})
            broken += image.pixel(x, y) != grey;
    for (int y = top + 1; y <= bottom - 2; ++y)
        for (int x : {left, right - 1})
            broken += image.pixel(x, y) != grey;
    EXPECT_EQ(broken, 0) << "frame pixels not in the axis colour";
    // Pen 1's lowest pixel in the column of its oldest point.
    const int x = static_cast<int>(std::lround(t->histories[0][0].x * kAcross));
    int lowest = -1;
    for (int y = top; y <= bottom + 1; ++y)
        if (image.pixel(x, y) == red)
            lowest = y;
    EXPECT_TRUE(lowest == bottom - 2 || lowest == bottom - 3) << lowest << " with the plot's rows " << top << ".."
                                                             << bottom << " at column " << x;
}

TEST(PelmonTrend, PenWithoutRangeAndGridWithoutDivisionsDrawNothing)
{
    auto t = Load<CNewRtCurve>("CNewRtCurve", TrendRecord(), code::CNewRtCurve);
    t->trendPens[0].high = t->trendPens[0].low = 3.0;
    t->currentValues[0] = 5.0;
    t->currentValues[2] = 5.0;
    t->xDivisions = 0;
    t->yDivisions = 0;
    RecordingContext dc;
    t->DrawDynamic(dc);
    EXPECT_EQ(Count(dc, "polyline"), 2) << "pen 3 only, erased and drawn";
    for (const auto& c : dc.calls)
        EXPECT_NE(c.pen.style, PS_DOT) << c.text;
    RecordingContext paint;
    t->Draw(paint);
    for (const auto& c : paint.calls)
        EXPECT_NE(c.pen.style, PS_DOT) << c.text;
}

TEST(PelmonXYCurve, StillPointAndClampOnTheTick)
{
    test::Window w;
    auto c = Load<CXYCurve>("CXYCurve", XYRecord(), code::CXYCurve);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->trace[0], (CPoint{28, 300}));
    w.objects.push_back(c);
    RecordingContext paint;
    c->Draw(paint);
    const CRect plot = c->plotRect;

    w.station.SetValue(0, 1, 50.0);
    w.station.SetValue(0, 2, 0.5);
    const auto first = Strings(w.Tick());
    EXPECT_TRUE(Has(first, "X: 50.000"));
    EXPECT_TRUE(Has(first, "Y: 0.500"));
    const auto trace = c->trace;
    EXPECT_TRUE(w.Tick().calls.empty()) << "a point that does not move draws nothing";
    EXPECT_EQ(c->trace, trace);

    w.station.SetValue(0, 1, 250.0);
    const auto clamped = Strings(w.Tick());
    EXPECT_EQ(c->trace[499].x, plot.right) << "above the maximum: the right edge";
    EXPECT_TRUE(Has(clamped, "X: 100.000")) << "captioned as the maximum";
}

std::shared_ptr<CNewRtCurve> TrendOf(int number)
{
    auto t = std::make_shared<CNewRtCurve>();
    t->typeCode = code::CNewRtCurve;
    t->trendPens[0].point.pointNumber = number;
    t->trendPens[0].enabled = 1;
    t->trendPens[0].high = 10.0;
    t->plotRect = {0, 0, 300, 100};
    t->ResetHistories();
    return t;
}

std::shared_ptr<CXYCurve> XYOf(int xNumber)
{
    auto c = std::make_shared<CXYCurve>();
    c->typeCode = code::CXYCurve;
    c->xPoint.pointNumber = xNumber;
    c->xHigh = 10.0f;
    c->plotRect = {0, 0, 100, 100};
    c->ResetTrace();
    return c;
}

TEST(PelmonSavedCurves, TheFirstTenTrendsAndSixXYCurvesAreKept)
{
    graphics::DrawObjectList picture;
    for (int n = 1; n <= 11; ++n)
        picture.push_back(TrendOf(n));
    for (int n = 1; n <= 7; ++n)
        picture.push_back(XYOf(n));
    SavedCurves saved;
    saved.SaveCurves(picture);
    EXPECT_EQ(saved.copies().trendCount(), 10);
    EXPECT_EQ(saved.copies().xyCount(), 6);
    EXPECT_EQ(saved.FindSavedCurve(*TrendOf(10)), 9);
    EXPECT_EQ(saved.FindSavedCurve(*TrendOf(11)), -1) << "beyond the table: no copy";
    EXPECT_EQ(saved.FindSavedXYCurve(*XYOf(7)), -1);
    auto otherKind = TrendOf(3);
    otherKind->trendPens[1].point.pointKind = 4;
    EXPECT_EQ(saved.FindSavedCurve(*otherKind), -1) << "all four pens' kinds and numbers count";

    // The copies sample while their picture is away and give their histories back.
    station::test::PointFixture points;
    points.SetValue(0, 1, 5.0);
    saved.Tick(points.Inputs());
    graphics::DrawObjectList back{TrendOf(1), XYOf(1)};
    saved.SwitchPicture(picture, back);
    EXPECT_EQ(dynamic_cast<CNewRtCurve&>(*back[0]).histories[0][299].y, 49) << "5 of 10 on the rows 1..97: 97 - 48";
    EXPECT_EQ(dynamic_cast<CXYCurve&>(*back[1]).trace[499], (CPoint{50, 100}));

    // A click exchanges a curve's trace with its copy's.
    auto& xy = dynamic_cast<CXYCurve&>(*back[1]);
    xy.trace[499] = {7, 7};
    EXPECT_TRUE(saved.ExchangeTrace(xy));
    EXPECT_EQ(xy.trace[499], (CPoint{50, 100}));
    EXPECT_EQ(saved.copies().xyCurve(0).trace[499], (CPoint{7, 7}));
    EXPECT_FALSE(saved.ExchangeTrace(*XYOf(9)));
}

} // namespace
} // namespace dcs::station::pelmonb::curves_test
