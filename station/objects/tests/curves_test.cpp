// The station's curves: the trend's four- and eight-pen records against hand-built bytes (and the
// eight-pen form written back), its history reset, tick divider, sampling with the clamp and the
// legend, the X-Y curve's trace, labels and same-pixel skip and the ends of its ranges inside an
// unbroken frame, pens and axes with no range, and the history tables across pictures.
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/draw/recording_context.h"
#include "station/objects/curve_history.h"
#include "station/objects/rt_curve.h"
#include "station/objects/station_classes.h"
#include "station/objects/testing/station_fixture.h"
#include "station/objects/testing/xy_curve_window.h"
#include "station/objects/tick_table.h"
#include "station/objects/trend_curve.h"
#include "station/objects/xy_curve.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace dcs::station {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;

// A trend record with `pens` pens (4: the editor's form; 8: with the marker): pen p has colour
// 0x10 + p, station p, number 20 + p, kind p % 3, name "P<p>", limits -p and 10 p; pens 1 and 3
// enabled.
Fixture TrendRecord(int pens)
{
    Fixture f;
    f.i({0, 0, 400, 300}).i({40, 5, 340, 195});
    if (pens == 8)
        f.i({kTrendMarker});
    f.i({0x0A, 0x0B, 0x0C, 0x0D});
    for (int p = 1; p <= pens; ++p)
        f.i({0x10 + p});
    f.i({4, 3, 3}).d(100.0).d(-5.0);
    for (int p = 1; p <= pens; ++p)
        f.i({p == 1 || p == 3 ? 1 : 0});
    f.d(1.0).d(0.0);
    for (int p = 1; p <= pens; ++p)
        f.i({p});
    for (int p = 1; p <= pens; ++p)
        f.i({20 + p});
    for (int p = 1; p <= pens; ++p)
        f.i({p % 3});
    for (int p = 1; p <= pens; ++p)
        f.s("P" + std::to_string(p));
    f.i({4, 2});
    for (int p = 1; p <= pens; ++p)
        f.d(-p);
    for (int p = 1; p <= pens; ++p)
        f.d(10.0 * p);
    return f;
}

// The strings the drawing wrote, in order.
std::vector<std::string> Strings(const RecordingContext& dc)
{
    std::vector<std::string> out;
    for (const auto& c : dc.calls)
        if (c.text.rfind("text ", 0) == 0)
            out.push_back(c.text.substr(5, c.text.rfind(" @") - 5));
    return out;
}

template <class T>
std::shared_ptr<T> LoadCurve(const std::string& cls, const Fixture& record)
{
    const Bytes bytes = graphics::test::framed(cls, Header{}, record);
    CArchive ar(bytes, &StationClassRegistry(), "fixture");
    auto o = std::dynamic_pointer_cast<T>(ar.ReadObject());
    EXPECT_EQ(ar.remaining(), 0u);
    return o;
}

TEST(StationTrend, OldAndNewRecords)
{
    const auto old = LoadCurve<CNewRtCurve>("CNewRtCurve", TrendRecord(4));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->labelColour, 0x0Au);
    EXPECT_EQ(old->chartBackground, 0x0Cu);
    EXPECT_EQ(old->sampleDivider, 4);
    EXPECT_EQ(old->spanIndex, 2);
    EXPECT_EQ(old->scaleLow, -5.0);
    for (int p = 0; p < 4; ++p) {
        const TrendPen& pen = old->trendPens[static_cast<std::size_t>(p)];
        EXPECT_EQ(pen.colour, static_cast<Color>(0x11 + p));
        EXPECT_EQ(pen.point.pointNumber, 21 + p);
        EXPECT_EQ(pen.point.pointName, "P" + std::to_string(p + 1));
        EXPECT_EQ(pen.high, 10.0 * (p + 1));
    }
    for (int p = 4; p < 8; ++p) {
        const TrendPen& pen = old->trendPens[static_cast<std::size_t>(p)];
        EXPECT_EQ(pen.enabled, 0);
        EXPECT_EQ(pen.colour, 0u);
        EXPECT_EQ(pen.low, 0.0);
        EXPECT_EQ(pen.high, 1.0);
        EXPECT_EQ(pen.point.pointName, "");
    }
    EXPECT_EQ(old->traceFlags, (std::array<int, 8>{1, 0, 1, 0, 0, 0, 0, 0}));

    // Written back in the eight-pen form: pens 5 to 8 as the defaults.
    Fixture want;
    want.i({0, 0, 400, 300}).i({40, 5, 340, 195}).i({kTrendMarker}).i({0x0A, 0x0B, 0x0C, 0x0D});
    want.i({0x11, 0x12, 0x13, 0x14, 0, 0, 0, 0}).i({4, 3, 3}).d(100.0).d(-5.0).i({1, 0, 1, 0, 0, 0, 0, 0});
    want.d(1.0).d(0.0).i({1, 2, 3, 4, 0, 0, 0, 0}).i({21, 22, 23, 24, 0, 0, 0, 0}).i({1, 2, 0, 1, 0, 0, 0, 0});
    want.s("P1").s("P2").s("P3").s("P4").s("").s("").s("").s("").i({4, 2});
    want.d(-1).d(-2).d(-3).d(-4).d(0).d(0).d(0).d(0).d(10).d(20).d(30).d(40).d(1).d(1).d(1).d(1);
    EXPECT_EQ(graphics::test::storeObject(*old), graphics::test::framed("CNewRtCurve", Header{}, want));

    const auto eight = LoadCurve<CNewRtCurve>("CNewRtCurve", TrendRecord(8));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->trendPens[7].colour, 0x18u);
    EXPECT_EQ(eight->trendPens[7].point.pointName, "P8");
    EXPECT_EQ(eight->trendPens[6].low, -7.0);
    EXPECT_EQ(graphics::test::storeObject(*eight), graphics::test::framed("CNewRtCurve", Header{}, TrendRecord(8)));
}

TEST(StationTrend, HistoryResetAlongTheLastRowInsideTheFrame)
{
    const auto t = LoadCurve<CNewRtCurve>("CNewRtCurve", TrendRecord(4));
    // Plot (40, 5, 340, 195): inside the frame columns 41 to 337 (297 for 300 points) and rows 6 to
    // 192; x = 41 + i * 297 / 300.
    const auto& h = t->histories[0];
    EXPECT_EQ(h[0], (CPoint{41, 192}));
    EXPECT_EQ(h[1], (CPoint{41, 192}));
    EXPECT_EQ(h[2], (CPoint{42, 192}));
    EXPECT_EQ(h[299], (CPoint{337, 192}));
}

TEST(StationTrend, DividerFourRedrawsEveryFourthTick)
{
    CNewRtCurve t;
    t.sampleDivider = 4;
    std::string due;
    for (int tick = 1; tick <= 9; ++tick)
        due += t.CountTick() ? 'R' : '.';
    EXPECT_EQ(due, "...R...R.");
    t.sampleDivider = 1;
    EXPECT_TRUE(t.CountTick());
    EXPECT_TRUE(t.CountTick());
}

TEST(StationTrend, OverLimitValueAtThePlotTopWhileTheLegendShowsIt)
{
    auto t = LoadCurve<CNewRtCurve>("CNewRtCurve", TrendRecord(4));
    // Pen 1: limits -1..10 on the rows 6..192 inside the frame of plot 5..195; pen 3 on an off-line
    // station.
    t->currentValues[0] = 12.5;
    t->currentValues[2] = 7.0;
    t->penOnline = {1, 1, 0, 1, 1, 1, 1, 1};
    t->backColour = 0x333333;
    RecordingContext dc;
    t->DrawDynamic(dc);
    EXPECT_EQ(t->histories[0][299].y, 6) << "clamped to the high limit: the first row inside the frame";
    EXPECT_EQ(t->histories[0][298].y, 192);
    EXPECT_EQ(t->currentValues[0], 10.0) << "the clamp stays in the object";
    // Pen 3: 192 - 186 * (7 - -3) / (30 - -3) = 135.64 → 135.
    EXPECT_EQ(t->histories[2][299].y, 135);
    EXPECT_EQ(t->histories[1][299].y, 192) << "a disabled pen keeps its history";
    const auto texts = Strings(dc);
    const auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("P1:"));
    EXPECT_TRUE(has("12.50")) << "the legend shows the value before the clamp";
    EXPECT_TRUE(has("P3:"));
    EXPECT_TRUE(has("P3")) << "an off-line station shows the point name";
    EXPECT_FALSE(has("P2:"));
    // The legend (300 - 2 * 300 / 6 = 200 .. 300) is filled in the picture background first.
    EXPECT_TRUE(dc.hasFilled("rect 0,200 400,300", 0x333333));
}

TEST(StationTrend, FullPaintShowsNamesButNoTraces)
{
    auto t = LoadCurve<CNewRtCurve>("CNewRtCurve", TrendRecord(8));
    t->spanIndex = 7;
    RecordingContext dc;
    t->Draw(dc);
    const auto texts = Strings(dc);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 1);
    for (int p = 1; p <= 8; ++p)
        EXPECT_NE(std::find(texts.begin(), texts.end(), "P" + std::to_string(p)), texts.end()) << p;
    for (const auto& c : dc.calls)
        EXPECT_NE(c.text.rfind("polyline", 0), 0u) << c.text;
}

TEST(StationTrend, PenWithoutRangeAndNoDivisionsDrawNothingForThem)
{
    auto t = LoadCurve<CNewRtCurve>("CNewRtCurve", TrendRecord(4));
    t->trendPens[0].high = t->trendPens[0].low = 3.0;
    t->currentValues[0] = 5.0;
    t->xDivisions = 0;
    t->yDivisions = 0;
    RecordingContext dc;
    t->DrawDynamic(dc);
    EXPECT_EQ(t->histories[0][299].y, 192) << "history unchanged";
    int dotted = 0;
    for (const auto& c : dc.calls)
        dotted += c.pen.style == PS_DOT;
    EXPECT_EQ(dotted, 0);
}

// An X-Y record: ranges X 0..100, Y 0..1, 5 divisions each; 400 x 350 unless `bottom` is given.
Fixture XYRecord(int bottom = 350)
{
    Fixture f;
    // The stored plot is the one the paint computes ("1.0" is 18 wide in the recording) at 350.
    const int split = bottom - bottom / 7;
    f.i({0, 0, 400, bottom}).i({28, 5, 395, split}).i({0, split, 400, bottom}).i({0x008000, 0xC0C0C0, 0xFFFFFF, 0});
    f.f(100.0f).f(0.0f).f(1.0f).f(0.0f).i({5, 5, 0, 0, 50}).i({15, 15, 15, 15}).i({0, 0, 1, 0});
    f.i({1, 1, 7, 8, 0, 6}).s("X7").s("Y8");
    return f;
}

TEST(StationXYCurve, LabelsTraceAndSamePixelSkip)
{
    auto c = LoadCurve<CXYCurve>("CXYCurve", XYRecord());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->xPoint.pointNumber, 7);
    EXPECT_EQ(c->yPoint.pointKind, 6);
    // Inside the frame of the stored plot (28, 5, 395, 300): columns 29..392, rows 6..297; the reset
    // at its bottom-left.
    EXPECT_EQ(c->trace[0], (CPoint{29, 297}));
    RecordingContext paint;
    c->Draw(paint);
    std::vector<std::string> labels;
    for (const auto& t : Strings(paint))
        if (t.find('.') == t.size() - 2)
            labels.push_back(t);
    EXPECT_EQ(labels, (std::vector<std::string>{"1.0", "0.8", "0.6", "0.4", "0.2", "0.0", "0.0", "20.0", "40.0",
                                                "60.0", "80.0", "100.0"}));

    // The paint lays the plot out where the record had it; the first point from the bottom-left.
    ASSERT_EQ(c->plotRect, (CRect{28, 5, 395, 300}));
    c->currentX = 50.0f;
    c->currentY = 0.5f;
    RecordingContext dc;
    c->DrawDynamic(dc);
    // 29 + 363 x 0.5 = 210.5 across, 297 - 291 x 0.5 = 151.5 down, truncated.
    EXPECT_EQ(c->trace[499], (CPoint{210, 151}));
    EXPECT_TRUE(dc.has("line 29,297 210,151")) << "the first segment starts at the reset bottom-left corner";
    const auto readouts = Strings(dc);
    EXPECT_NE(std::find(readouts.begin(), readouts.end(), "X: 50.000"), readouts.end());
    RecordingContext same;
    c->DrawDynamic(same);
    EXPECT_TRUE(same.calls.empty()) << "the same pixel draws nothing";

    // Clamped below X low onto the first column inside the frame; the read-out shows the clamped
    // value.
    c->currentX = -20.0f;
    EXPECT_TRUE(c->AddSample());
    EXPECT_EQ(c->trace[499], (CPoint{29, 151}));
    EXPECT_EQ(c->currentX, 0.0f);

    // A range of no width puts the value on its low end; nothing divides by it.
    c->yHigh = c->yLow = 0.5f;
    c->currentX = 100.0f;
    EXPECT_TRUE(c->AddSample());
    EXPECT_EQ(c->trace[499], (CPoint{392, 297}));

    // The full repaint leaves out the segment from the reset's last point and draws those from the
    // samples, the one at the X minimum too.
    RecordingContext again;
    c->Draw(again);
    EXPECT_FALSE(again.has("line 29,297 210,151"));
    EXPECT_TRUE(again.has("line 210,151 29,151"));
    EXPECT_TRUE(again.has("line 29,151 392,297"));
}

// A curve too short for its seventh to hold the X labels and the read-outs under them: what the
// full paint writes under the plot and what a tick clears and writes there never meet.
TEST(StationXYCurve, LabelsAndReadoutsOfAShortCurveStayApart)
{
    auto c = LoadCurve<CXYCurve>("CXYCurve", XYRecord(120));
    ASSERT_TRUE(c);
    RecordingContext paint;
    c->Draw(paint);
    c->currentX = 87.8f;
    c->currentY = 0.253f;
    RecordingContext tick;
    c->DrawDynamic(tick);
    std::vector<std::pair<std::string, CRect>> boxes;
    for (const RecordingContext* dc : {&paint, &tick})
        for (const auto& call : dc->calls) {
            int x = 0, y = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
            if (const std::size_t at = call.text.rfind(" @"); call.text.starts_with("text ") &&
                std::sscanf(call.text.c_str() + at, " @%d,%d h%d", &x, &y, &h) == 3 && y > c->plotRect.bottom) {
                const std::string text = call.text.substr(5, at - 5);
                boxes.emplace_back(text, CRect{x, y, x + 6 * static_cast<int>(text.size()), y + h});
            } else if (std::sscanf(call.text.c_str(), "rect %d,%d %d,%d", &l, &t, &r, &b) == 4 && t > c->plotRect.bottom) {
                boxes.emplace_back("the box cleared under " + std::to_string(l), CRect{l, t, r, b});
            }
        }
    ASSERT_EQ(boxes.size(), 6u + 2u + 2u * 2u) << "labels, read-outs, and the tick's boxes and read-outs";
    for (std::size_t a = 0; a < 6; ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const CRect& p = boxes[a].second;
            const CRect& q = boxes[b].second;
            EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
                << boxes[a].first << " and " << boxes[b].first;
        }
}

// A read-out shorter than the one before it leaves nothing of the longer one: after "X: 100.000"
// the band shows "X: 12.345" exactly as a curve that only ever showed "X: 12.345" does (the tail
// "0" of the longer text would turn it into "X: 12.3450", or "12.3456" after "123.456").
TEST(StationXYCurve, AShorterReadoutLeavesNothingOfTheLongerOneBefore)
{
    struct Tick {
        float x, y;
    };
    const auto band = [](std::initializer_list<Tick> ticks) {
        auto c = LoadCurve<CXYCurve>("CXYCurve", XYRecord());
        c->backColour = 0xFFFFFF; // the picture's background, which the window shows around it
        QImage image(400, 350, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            PainterContext dc(p, Mapping{0, 0, 1, 1});
            c->Draw(dc);
            for (const Tick& t : ticks) {
                c->currentX = t.x;
                c->currentY = t.y;
                c->DrawDynamic(dc);
            }
        }
        const CRect r = c->readoutStrip;
        return image.copy(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    };
    const QImage alone = band({{12.345f, 0.5f}});
    EXPECT_TRUE(band({{100.0f, 0.25f}, {12.345f, 0.5f}}) == alone) << "X: 100.000, then X: 12.345";
    EXPECT_TRUE(band({{99.999f, 0.25f}, {5.0f, 0.75f}, {12.345f, 0.5f}}) == alone) << "X: 99.999, 5.000, then 12.345";
}

// Turvel shows its pictures a pixel a unit: through the station's tick a point at either end of
// either range draws on the plot's own pixels next to its edge, not on the frame, and the frame keeps
// its colour as the ticks erase the oldest segments and after a full repaint.
TEST(StationXYCurve, EndsOfTheRangesDrawInsideAnUnbrokenFrame)
{
    const auto shown = test::DrawXYCurveInWindow(std::make_shared<CXYCurve>(), StationTickTable(), Mapping{0, 0, 1, 1});
    EXPECT_EQ(shown.Faults(), std::vector<std::string>{});
}

std::shared_ptr<CNewRtCurve> TrendOf(int firstNumber)
{
    auto t = std::make_shared<CNewRtCurve>();
    t->typeCode = graphics::type_code::CNewRtCurve;
    t->trendPens[0].point.pointNumber = firstNumber;
    t->trendPens[0].enabled = 1;
    t->plotRect = {0, 0, 300, 100};
    t->ResetHistories();
    return t;
}

// A trend of one pen ranging 0 to 10 on a 400 x 300 drawing.
std::shared_ptr<CNewRtCurve> TrendOfTen()
{
    auto t = TrendOf(1);
    t->shapeRect = {0, 0, 400, 300};
    t->trendPens[0].high = 10.0;
    return t;
}

std::shared_ptr<CXYCurve> XYOf(int xNumber)
{
    auto c = std::make_shared<CXYCurve>();
    c->typeCode = graphics::type_code::CXYCurve;
    c->xPoint.pointNumber = xNumber;
    c->xHigh = 10.0f;
    c->plotRect = {0, 0, 100, 100};
    c->ResetTrace();
    return c;
}

// The trace is kept as the values it was sampled from: a paint that lays the plot out elsewhere, a
// tick at another scale and a trace taken into a curve of another plot put every point at its
// values' place inside the frame in force, the reset's empty points at its bottom-left.
TEST(StationXYCurve, TraceFollowsThePlotAndTheScaleItIsDrawnAt)
{
    auto c = XYOf(1);
    c->shapeRect = {0, 0, 400, 350};
    c->currentX = 2.5f;
    c->currentY = 0.25f;
    ASSERT_TRUE(c->AddSample());
    // Inside the frame of (0, 0, 100, 100): columns and rows 1..97; 1 + 96 x 0.25, 97 - 96 x 0.25.
    EXPECT_EQ(c->trace[499], (CPoint{25, 73}));

    RecordingContext paint;
    c->Draw(paint);
    ASSERT_EQ(c->plotRect, (CRect{28, 5, 395, 300}));
    // Columns 29..392, rows 6..297: 29 + 363 x 0.25 = 119.75, 297 - 291 x 0.25 = 224.25.
    EXPECT_EQ(c->trace[499], (CPoint{119, 224}));
    EXPECT_EQ(c->trace[0], (CPoint{29, 297}));

    // A tick where a pixel is 2 units: the frame's one pixel and the trace's keep 2 units clear at
    // the left and top, 4 at the right and bottom: columns 30..391, rows 7..296.
    RecordingContext half;
    half.pixel = {2, 2};
    c->DrawDynamic(half);
    EXPECT_TRUE(half.calls.empty()) << "the point has not moved";
    // 30 + 361 x 0.25 = 120.25, 296 - 289 x 0.25 = 223.75.
    EXPECT_EQ(c->trace[499], (CPoint{120, 223}));
    EXPECT_EQ(c->trace[0], (CPoint{30, 296}));

    auto unpainted = XYOf(1);
    unpainted->TakeTrace(*c);
    EXPECT_EQ(unpainted->trace[499], (CPoint{25, 73}));
    EXPECT_EQ(unpainted->trace[0], (CPoint{1, 97}));
}

// A trend painted into a picture: the plot frame is a 2-pixel line in the axis colour on the plot's
// edges (its top line on rows top - 1 and top, its bottom line on rows bottom - 2 and bottom - 1,
// the ticks' bottom axis line on rows bottom - 1 and bottom, its sides on columns left - 1, left
// and right - 2, right - 1). A pen at the bottom of its range draws on the last row inside the
// frame, bottom - 3, one at the top on the first, top + 1; the ticks erase and draw the traces
// without touching the frame.
TEST(StationTrend, PensAtTheEndsOfTheirRangesDrawInsideTheFrame)
{
    auto t = TrendOf(1);
    t->shapeRect = {0, 0, 400, 300};
    t->trendPens[0].high = 25.0;
    t->chartBackground = 0x000000;
    t->axisColour = 0xC0C0C0;
    t->backColour = 0xFFFFFF;
    const QRgb red = qRgb(255, 0, 0), grey = qRgb(192, 192, 192);
    QImage image(420, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterContext dc(painter, Mapping{0, 0, 1, 1});
        t->Draw(dc);
        // Twelve ticks: at the minimum, at the maximum on ticks 7 to 9, then at the minimum again.
        for (int tick = 1; tick <= 12; ++tick) {
            t->currentValues[0] = tick >= 7 && tick <= 9 ? 25.0 : 0.0;
            t->DrawDynamic(dc);
        }
    }
    const CRect plot = t->plotRect;
    ASSERT_GT(plot.right - plot.left, 300);
    ASSERT_GT(plot.bottom - plot.top, 100);
    std::vector<std::string> frameBroken;
    const auto frame = [&](int x, int y) {
        if (image.pixel(x, y) != grey)
            frameBroken.push_back(std::to_string(x) + "," + std::to_string(y));
    };
    for (int x = plot.left + 1; x <= plot.right - 3; ++x)
        for (int y : {plot.top - 1, plot.top, plot.bottom - 2, plot.bottom - 1, plot.bottom})
            frame(x, y);
    for (int y = plot.top + 1; y <= plot.bottom - 3; ++y)
        for (int x : {plot.left - 1, plot.left, plot.right - 2, plot.right - 1})
            frame(x, y);
    EXPECT_TRUE(frameBroken.empty()) << frameBroken.size() << " frame pixels not in the axis colour, the first at "
                                     << frameBroken.front();
    // Tick k's sample is at index 299 - (12 - k): the oldest and newest at the minimum, ticks 7 to 9
    // (indexes 294 to 296) at the maximum.
    const CNewRtCurve::History& h = t->histories[0];
    EXPECT_EQ(image.pixel(h[0].x, plot.bottom - 3), red) << "the oldest point, at the minimum";
    // A line leaves out its last point: the newest segment from point 298 on.
    EXPECT_EQ(image.pixel(h[298].x, plot.bottom - 3), red) << "the newest segment, at the minimum";
    EXPECT_EQ(image.pixel(h[295].x, plot.top + 1), red) << "tick 8, at the maximum";
    EXPECT_EQ(image.pixel(h[299].x, plot.top + 1), qRgb(0, 0, 0)) << "the maximum of tick 9 there erased";
}

TEST(CurveHistory, SamplesFollowThePlotOfTheFullPaintAndComeBackInIt)
{
    // Stored plot (0, 0, 300, 100); the full paint lays the plot out at (28, 5, 395, 180): the
    // scale text "1.0" is 18 wide and 15 high, the legend takes the lower third (200..300).
    auto t = TrendOfTen();
    for (double v : {5.0, 2.5}) {
        t->currentValues[0] = v;
        t->AddSample();
    }
    ASSERT_EQ(t->histories[0][299].y, 73) << "2.5 of 10 on the rows 1..97 inside the frame: 97 - 24";
    RecordingContext dc;
    t->Draw(dc);
    ASSERT_EQ(t->plotRect, (CRect{28, 5, 395, 180}));
    // Inside the new frame: columns 29..392 (x = 29 + i * 364 / 300), rows 6..177.
    EXPECT_EQ(t->histories[0][0], (CPoint{29, 177})) << "not sampled: the new last row inside";
    EXPECT_EQ(t->histories[0][298], (CPoint{390, 91})) << "5 of 10: 177 - 85.5";
    EXPECT_EQ(t->histories[0][299], (CPoint{391, 134})) << "2.5 of 10: 177 - 42.75";
    t->currentValues[0] = 5.0;
    t->AddSample();
    EXPECT_EQ(t->histories[0][299].y, 91) << "a new 5 at the height of the old";

    // Its copy comes back to the trend of the picture read again, still in the stored plot; the
    // paint brings every sample to the height the painted trend had.
    GlobalCurveSet set;
    set.KeepTrends({t});
    auto back = TrendOfTen();
    set.RestoreCurves({back});
    // Inside the stored frame: columns 1..297 (x = 1 + i * 297 / 300), rows 1..97.
    EXPECT_EQ(back->histories[0][297], (CPoint{295, 49}));
    EXPECT_EQ(back->histories[0][298], (CPoint{296, 73}));
    EXPECT_EQ(back->histories[0][0], (CPoint{1, 97}));
    back->Draw(dc);
    EXPECT_EQ(back->histories[0], t->histories[0]);
}

// A drawing at another scale keeps the samples a pixel's worth further inside: at 1 across and 0.5
// down (a pixel is 1 x 2 units, the frame's pen 2 pixels, a trace's 1) the traces keep to the
// columns 1 unit and 3 units inside the plot's left and right edges and to the rows 2 units and
// 6 units inside its top and bottom. The paint, the ticks and the copies all sample there.
TEST(CurveHistory, SamplesFollowTheScaleOfTheDrawingTheyAreShownIn)
{
    auto t = TrendOfTen();
    for (double v : {5.0, 2.5}) {
        t->currentValues[0] = v;
        t->AddSample();
    }
    RecordingContext halfDown;
    halfDown.pixel = {1, 2};
    t->Draw(halfDown);
    ASSERT_EQ(t->plotRect, (CRect{28, 5, 395, 180}));
    // Columns 29..392 as at one pixel a unit, rows 7..174.
    EXPECT_EQ(t->histories[0][0], (CPoint{29, 174})) << "not sampled: the last row inside";
    EXPECT_EQ(t->histories[0][298], (CPoint{390, 90})) << "5 of 10: 174 - 83.5";
    EXPECT_EQ(t->histories[0][299], (CPoint{391, 132})) << "2.5 of 10: 174 - 41.75";
    t->currentValues[0] = 10.0;
    t->DrawDynamic(halfDown);
    EXPECT_EQ(t->histories[0][299].y, 7) << "the maximum on the first row inside";

    // Kept while its picture is away, the copy samples at the scale it was shown at.
    GlobalCurveSet set;
    set.KeepTrends({t});
    test::PointFixture points;
    points.SetValue(0, 1, 0.0);
    set.AddSample(points.Inputs());
    EXPECT_EQ(set.trend(0).histories[0][299].y, 174) << "the copy's minimum on the last row inside";

    // A tick drawn at one pixel a unit (a window resized before its repaint) moves the samples to
    // the rows 6..177 before it samples.
    RecordingContext full;
    t->currentValues[0] = 0.0;
    t->DrawDynamic(full);
    EXPECT_EQ(t->histories[0][297], (CPoint{389, 134})) << "2.5 of 10: 177 - 42.75";
    EXPECT_EQ(t->histories[0][298], (CPoint{390, 6})) << "the maximum";
    EXPECT_EQ(t->histories[0][299], (CPoint{391, 177})) << "the minimum";

    // The picture read again takes the copy's samples and shows them at its paint's scale.
    auto back = TrendOfTen();
    set.RestoreCurves({back});
    back->Draw(halfDown);
    EXPECT_EQ(back->histories[0][298].y, 7);
    EXPECT_EQ(back->histories[0][299].y, 174);
    EXPECT_EQ(back->histories[0][297].y, 132) << "2.5 of 10";
}

TEST(CurveHistory, TablesKeepTheFirstTenTrendsAndSixXYCurves)
{
    GlobalCurveSet set;
    graphics::DrawObjectList picture;
    for (int n = 1; n <= 12; ++n) {
        auto t = TrendOf(n);
        t->histories[0][299].y = n; // a history of its own
        picture.push_back(t);
    }
    set.KeepTrends(picture);
    EXPECT_EQ(set.trendCount(), 10);
    set.KeepTrends(picture);
    EXPECT_EQ(set.trendCount(), 10) << "held trends are not copied again";

    graphics::DrawObjectList back;
    for (int n : {1, 10, 11, 12})
        back.push_back(TrendOf(n));
    set.RestoreCurves(back);
    EXPECT_EQ(dynamic_cast<CNewRtCurve&>(*back[0]).histories[0][299].y, 1);
    EXPECT_EQ(dynamic_cast<CNewRtCurve&>(*back[1]).histories[0][299].y, 10) << "the last slot is searched too";
    EXPECT_EQ(dynamic_cast<CNewRtCurve&>(*back[2]).histories[0][299].y, 97) << "not kept: a fresh history";
    EXPECT_EQ(dynamic_cast<CNewRtCurve&>(*back[3]).histories[0][299].y, 97);

    graphics::DrawObjectList xys;
    for (int n = 1; n <= 7; ++n)
        xys.push_back(XYOf(n));
    set.RestoreCurves(xys);
    EXPECT_EQ(set.xyCount(), 6);
    // The copies go on sampling: X point 1 is AI 1 of the fixture.
    test::PointFixture points;
    points.SetValue(0, 1, 5.0);
    set.AddSample(points.Inputs());
    // X 5 of 10 and Y 0 of 1 inside the frame of plot (0, 0, 100, 100): 1 + 96 x 0.5, 97.
    EXPECT_EQ(set.xyCurve(0).trace[499], (CPoint{49, 97}));
    graphics::DrawObjectList again;
    for (int n : {1, 6, 7})
        again.push_back(XYOf(n));
    set.RestoreCurves(again);
    EXPECT_EQ(dynamic_cast<CXYCurve&>(*again[0]).trace[499], (CPoint{49, 97}));
    EXPECT_EQ(dynamic_cast<CXYCurve&>(*again[1]).trace[499], (CPoint{1, 97})) << "still the reset";
    EXPECT_EQ(set.xyCount(), 6) << "a full table registers no more";
}

TEST(CurveHistory, CopiesSampleOnTheirOwnDivider)
{
    GlobalCurveSet set;
    graphics::DrawObjectList picture{TrendOf(1)};
    auto& t = dynamic_cast<CNewRtCurve&>(*picture[0]);
    t.sampleDivider = 2;
    t.trendPens[0].high = 10.0;
    set.KeepTrends(picture);
    test::PointFixture points;
    points.SetValue(0, 1, 5.0);
    set.AddSample(points.Inputs());
    EXPECT_EQ(set.trend(0).histories[0][299].y, 97) << "the reset's last row inside the frame";
    set.AddSample(points.Inputs());
    EXPECT_EQ(set.trend(0).histories[0][299].y, 49) << "5 of 10 on the rows 1..97: 97 - 48";
    EXPECT_EQ(t.histories[0][299].y, 97) << "the picture's trend is not the copy";
}

TEST(StationRtCurve, PaintedWithoutTickWork)
{
    CRtCurve c;
    c.shapeRect = {0, 0, 400, 300};
    c.timeLength = 60;
    c.labelInterval = 12;
    c.pens[0].pointName = "AI-7";
    RecordingContext dc;
    c.Draw(dc);
    const auto texts = Strings(dc);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "AI-7"), texts.end());
}

} // namespace
} // namespace dcs::station

