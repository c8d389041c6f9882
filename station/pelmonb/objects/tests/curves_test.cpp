// PelmonB's curves: the editor's four-pen trend and X-Y records, the trend on its divider through
// the tick, its clamp and legend (the unclamped value, the name of an off-line pen, the bottom-sixth
// strip), the pens at the ends of their ranges inside an unbroken frame at the window scales PelmonB
// shows pictures at, pens and grids without a range or divisions, the X-Y curve's still point and
// clamp and the ends of its ranges inside an unbroken frame at those scales, and the view's copies
// (the first 10 trends and 6 X-Y curves, found by their points, traces exchanged).
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/qt/painter_context.h"
#include "station/objects/station_canvas.h"
#include "station/objects/testing/xy_curve_window.h"
#include "station/pelmonb/objects/saved_curves.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"
#include "station/pelmonb/objects/trend_curve.h"
#include "station/pelmonb/objects/xy_curve.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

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

// PelmonB shows its pictures scaled to their windows, across and down apart: the sample's start
// window shows its 1000 x 600 picture 1.28 across and 0.5 down, a quarter window 0.64 x 0.75, a
// zoomed picture twice as large or more. The trend of the start picture is painted and then ticked
// 12 times through the view's own path (a canvas session with the window's mapping, the tick
// table's redraw) with pen 1 at its maximum and pen 3 at its minimum; without a grid the only
// lines in the axis colour are the frame's. Every pixel of the painted frame keeps the axis colour,
// and both pens are in sight on the plot's own pixels: the one at its minimum along the oldest and
// the newest samples in the plot's lower half, the one at its maximum in the upper half.
struct WindowScale {
    double across;
    double down;
    friend std::ostream& operator<<(std::ostream& out, const WindowScale& s)
    {
        return out << s.across << " x " << s.down;
    }
};

class PelmonTrendAtWindowScale : public ::testing::TestWithParam<WindowScale> {};

TEST_P(PelmonTrendAtWindowScale, PensAtTheEndsOfTheirRangesDrawInsideAnUnbrokenFrame)
{
    const WindowScale scale = GetParam();
    constexpr Color kBlue = 0xFF0000, kRed = 0x0000FF, kTeal = 0xA0A000, kBlack = 0, kWhite = 0xFFFFFF;
    test::Window w;
    auto t = Load<CNewRtCurve>("CNewRtCurve", TrendRecord(), code::CNewRtCurve);
    ASSERT_TRUE(t);
    t->shapeRect = {20, 300, 780, 500};
    t->sampleDivider = 1;
    t->xDivisions = t->yDivisions = 1;
    t->trendPens[0].colour = kBlue; // pen 1: 0 .. 10
    t->trendPens[2].colour = kRed;  // pen 3: 0 .. 30, drawn over pen 1
    t->chartBackground = kBlack;
    t->axisColour = kTeal;
    t->backColour = kWhite;
    t->labelColour = kBlack;
    t->ResetHistories();
    w.objects.push_back(t);
    w.station.SetValue(0, 1, 10.0);
    w.station.SetValue(0, 3, 0.0);

    StationCanvas canvas;
    const auto pixels = [](double units) { return static_cast<int>(std::lround(units)); };
    canvas.Resize(QSize(pixels(1000 * scale.across), pixels(600 * scale.down)), kWhite);
    const Mapping mapping{0, 0, scale.across, scale.down};
    {
        StationCanvas::Session paint(canvas, mapping);
        t->Draw(paint.dc());
    }
    const QImage painted = canvas.Image().copy();
    for (int tick = 0; tick < 12; ++tick) {
        UpdateObjectValues(w.objects, w.station.Inputs(), PelmonTickTable());
        StationCanvas::Session session(canvas, mapping);
        RedrawObjects(w.objects, session.dc(), PelmonTickTable());
    }
    const QImage& ticked = canvas.Image();

    // The frame: the painted pixels of the axis colour; the plot: the black ones within it.
    const QRgb teal = ToQColor(kTeal).rgb(), black = ToQColor(kBlack).rgb();
    QRect frame, plot;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) == teal)
                frame |= QRect(x, y, 1, 1);
    ASSERT_GT(frame.width(), 300);
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (painted.pixel(x, y) == black)
                plot |= QRect(x, y, 1, 1);
    ASSERT_GT(plot.height(), 40);

    std::string broken;
    int brokenCount = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (painted.pixel(x, y) == teal && ticked.pixel(x, y) != teal && brokenCount++ == 0)
                broken = std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(brokenCount, 0) << "frame pixels painted over, the first at " << broken;

    // Where a pen's colour shows around the frame: off the plot's pixels, in its oldest and newest
    // twentieth, in the plot's upper and lower halves.
    struct Seen {
        int offPlot = 0, oldest = 0, newest = 0, upper = 0, lower = 0;
    };
    const auto seen = [&](Color colour) {
        Seen s;
        const QRgb c = ToQColor(colour).rgb();
        const QRect around = frame.adjusted(-3, -3, 3, 3);
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                if (!ticked.valid(x, y) || ticked.pixel(x, y) != c)
                    continue;
                if (painted.pixel(x, y) != black) {
                    ++s.offPlot;
                    continue;
                }
                s.oldest += x < plot.left() + plot.width() / 20;
                s.newest += x > plot.right() - plot.width() / 20;
                (y < plot.center().y() ? s.upper : s.lower) += 1;
            }
        return s;
    };
    const Seen atMinimum = seen(kRed), atMaximum = seen(kBlue);
    EXPECT_EQ(atMinimum.offPlot, 0) << "the pen at its minimum drawn on the frame";
    EXPECT_GT(atMinimum.oldest, 0) << "the oldest samples at the minimum out of sight";
    EXPECT_GT(atMinimum.newest, 0) << "the newest samples at the minimum out of sight";
    EXPECT_EQ(atMinimum.upper, 0);
    EXPECT_EQ(atMaximum.offPlot, 0) << "the pen at its maximum drawn on the frame";
    EXPECT_GT(atMaximum.upper, 0) << "the pen at its maximum out of sight";
}

// The window scales the curves are shown at, and a test name for each.
const auto kWindowScales =
    ::testing::Values(WindowScale{0.5, 0.5}, WindowScale{1.28, 0.5}, WindowScale{0.64, 0.75}, WindowScale{1.0, 1.5},
                      WindowScale{1.6, 0.5}, WindowScale{1.0, 1.0}, WindowScale{2.0, 2.0}, WindowScale{2.56, 1.0});

std::string ScaleName(const ::testing::TestParamInfo<WindowScale>& info)
{
    const auto hundredths = [](double v) { return std::to_string(std::lround(v * 100)); };
    return hundredths(info.param.across) + "x" + hundredths(info.param.down);
}

INSTANTIATE_TEST_SUITE_P(PelmonTrend, PelmonTrendAtWindowScale, kWindowScales, ScaleName);

// The X-Y curve at the same scales through PelmonB's tick: a point at either end of either range
// draws on the plot's own pixels, not on its frame, within a pixel of the plot's edge, and
// the frame keeps its colour as the ticks erase the oldest segments and after a full repaint.
class PelmonXYCurveAtWindowScale : public ::testing::TestWithParam<WindowScale> {};

TEST_P(PelmonXYCurveAtWindowScale, EndsOfTheRangesDrawInsideAnUnbrokenFrame)
{
    const WindowScale scale = GetParam();
    const auto shown = station::test::DrawXYCurveInWindow(std::make_shared<CXYCurve>(), PelmonTickTable(),
                                                          Mapping{0, 0, scale.across, scale.down});
    EXPECT_EQ(shown.Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PelmonXYCurve, PelmonXYCurveAtWindowScale, kWindowScales, ScaleName);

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
    EXPECT_EQ(c->trace[0], (CPoint{29, 297})) << "inside the frame of the stored plot (28, 5, 395, 300)";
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
    EXPECT_EQ(c->trace[499].x, plot.right - 3) << "above the maximum: the last column inside the frame";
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
    // X 5 of 10 and Y 0 of 1 inside the frame of plot (0, 0, 100, 100): 1 + 96 x 0.5, 97.
    EXPECT_EQ(dynamic_cast<CXYCurve&>(*back[1]).trace[499], (CPoint{49, 97}));

    // The exchange a release over the curve makes (the view's clicks): its trace and its copy's change places.
    auto& xy = dynamic_cast<CXYCurve&>(*back[1]);
    xy.currentX = 10.0f;
    ASSERT_TRUE(xy.AddSample());
    EXPECT_TRUE(saved.ExchangeTrace(xy));
    EXPECT_EQ(xy.trace[499], (CPoint{49, 97}));
    EXPECT_EQ(saved.copies().xyCurve(0).trace[499], (CPoint{97, 97}));
    EXPECT_EQ(saved.copies().xyCurve(0).trace[498], (CPoint{49, 97}));
    EXPECT_FALSE(saved.ExchangeTrace(*XYOf(9)));
}

} // namespace
} // namespace dcs::station::pelmonb::curves_test
