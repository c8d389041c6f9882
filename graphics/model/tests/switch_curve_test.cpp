// The switch and the curves in the editor: the empty charts as drawn (also with division and label
// counts of 0 or beyond reason), the switch's face and moves, and the OK logic of their dialogs
// (trend scale and span, the older curve's times and formats, the packed point name, a font picked
// in a cancelled opening).
#include "graphics/model/group.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/rt_curve.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "graphics/model/xy_curve.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace dcs::graphics {
namespace {

// Drives the switch and the three curves as the editor does: draw, move, copy, and open a property
// dialog. Draw also lays the object out, so plot rectangle, strip and switch size are read after
// it, while the recorded calls are searched as exact text. Dialog tests take the other path: a
// Preset function fills the dialog data from the object, the test changes it as a user would, and
// Apply writes it back with the derived values. The switch gets there through EditProperties and a
// scripted answer. Expected positions rest on the recording's fixed text size, six units a byte.
bool ChartHas(const RecordingContext& dc, const std::string& call)
{
    const auto t = dc.texts();
    return std::find(t.begin(), t.end(), call) != t.end();
}

// Counts by the start of the call text, so "line" or "text" covers all calls of that sort wherever
// they are. It backs up ChartHas, which cannot notice surplus calls.
int ChartCount(const RecordingContext& dc, const std::string& prefix)
{
    const auto t = dc.texts();
    return static_cast<int>(std::count_if(t.begin(), t.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
}

TEST(TrendCurve, NewTrendDrawsItsEmptyChart)
{
    CNewRtCurve trend(CRect{0, 0, 300, 240});
    RecordingContext dc;
    trend.Draw(dc);
    // the chart ends at 240 - 40; "1.0" is 18 units wide and 15 high
    EXPECT_EQ(trend.plotRect, (CRect{28, 5, 295, 180}));
    const auto frame = std::find_if(dc.calls.begin(), dc.calls.end(), [](const auto& c) { return c.text == "rect 28,5 295,180"; });
    // Must stop here if the frame is not found, as the next lines read through the iterator.
    ASSERT_NE(frame, dc.calls.end());
    EXPECT_EQ(frame->pen, (LogPen{PS_SOLID, {2, 2}, 0xC0C0C0}));
    EXPECT_EQ(frame->brush.color, 0u);
    // The plot is 267 by 175 and has five divisions each way. Integer division gives steps of 53
    // and 35, so the verticals stand at 28 + 53 = 81 and so on to 240. The edges get no grid line,
    // as the frame draws them.
    for (const char* line : {"line 81,5 81,180", "line 134,5 134,180", "line 187,5 187,180", "line 240,5 240,180",
                             "line 28,40 295,40", "line 28,75 295,75", "line 28,110 295,110", "line 28,145 295,145"})
        EXPECT_TRUE(ChartHas(dc, line)) << line;
    EXPECT_EQ(ChartCount(dc, "line"), 8);
    // A value label sits 5 above its grid line: 0.8 at 35 for the line at 40. The time scale runs
    // back from 0 at the right to 2.5 minutes at the left. Pen names stand in two columns below
    // 200, each in its pen's colour, printed in decimal: 255 is 0x0000FF.
    for (const char* label : {"text 1.0 @1,0 h15 c0", "text 0.8 @1,35 h15 c0", "text 0.6 @1,70 h15 c0",
                              "text 0.4 @1,105 h15 c0", "text 0.2 @1,140 h15 c0", "text 0.0 @1,175 h15 c0",
                              "text 0 @290,180 h15 c0", "text 2.5分钟 @28,180 h15 c0",
                              "text AI-001 @4,204 h15 c255", "text AI-002 @150,204 h15 c32768",
                              "text AI-003 @4,224 h15 c16711680", "text AI-004 @150,224 h15 c16776960"})
        EXPECT_TRUE(ChartHas(dc, label)) << label;
}

TEST(CurveCharts, CountsOfZeroOrBeyondReasonDrawNoGridOrLabels)
{
    // Zero would divide by zero when the step is computed, a negative count has no meaning, and
    // two billion would keep a label loop running practically without end.
    for (const int bad : {0, -3, 2000000000}) {
        SCOPED_TRACE(bad);
        CNewRtCurve trend(CRect{0, 0, 300, 240});
        trend.xDivisions = bad;
        trend.yDivisions = bad;
        RecordingContext t;
        trend.Draw(t);
        EXPECT_EQ(ChartCount(t, "line"), 0);
        // Draw sets the count aside without correcting the field, so storing the picture again
        // keeps what was loaded.
        EXPECT_EQ(trend.xDivisions, bad) << "the stored value stays";

        CRtCurve rt;
        rt.shapeRect = {0, 0, 300, 250};
        rt.timeDivisions = rt.valueDivisions = rt.timeLabelCount = rt.valueLabelCount = bad;
        RecordingContext r;
        rt.Draw(r);
        EXPECT_EQ(ChartCount(r, "line"), 0);
        // With the time and value labels gone, the four names are the texts left, so drawing went
        // on past the bad counts.
        EXPECT_EQ(ChartCount(r, "text"), 4) << "only the pen names";

        CXYCurve xy(CRect{0, 0, 300, 210});
        xy.xDivisions = xy.yDivisions = bad;
        RecordingContext x;
        xy.Draw(x);
        EXPECT_EQ(ChartCount(x, "line"), 0);
        EXPECT_EQ(ChartCount(x, "text"), 2) << "only the read-outs";
    }
}

TEST(RtCurve, ClockTimeLabelsStepByTheLabelInterval)
{
    CRtCurve rt;
    rt.shapeRect = {0, 0, 300, 250};
    rt.timeLabelCount = 5;
    rt.labelInterval = 10;
    rt.scaleHigh = 1.0f;
    RecordingContext dc;
    rt.Draw(dc);
    // split 200; plot (28, 5, 295, 180); dx 53
    EXPECT_EQ(rt.plotRect, (CRect{28, 5, 295, 180}));
    // Five steps give six labels, both ends included.
    for (int i = 0; i <= 5; ++i) {
        const std::string text = FormatCurveTime(10 * i, "%M:%S");
        // The seconds are the part checked, 10 per step. Zero is a case of its own because
        // to_string(0) gives one digit where the label has two.
        EXPECT_TRUE(text.ends_with(i == 0 ? ":00" : ":" + std::to_string(10 * i))) << text;
        // The label "MM:SS" is five bytes, 30 units wide; taking 15 off centres it on its
        // division. It begins 2 below the plot's bottom at 180.
        EXPECT_TRUE(ChartHas(dc, "text " + text + " @" + std::to_string(28 + 53 * i - 15) + ",182 h15 c0")) << i;
    }
    EXPECT_TRUE(ChartHas(dc, "text 1.0 @1,0 h15 c0"));
    EXPECT_TRUE(ChartHas(dc, "text 0.2 @1,140 h15 c0"));
    // The unknown format gives the same text as minutes and seconds, so it is not used as it
    // stands.
    EXPECT_EQ(FormatCurveTime(0, "%Y%n"), FormatCurveTime(0, "%M:%S")) << "a format of a damaged file";
}

TEST(XYCurve, NewCurveDrawsScalesAndReadouts)
{
    CXYCurve xy(CRect{0, 0, 300, 210});
    RecordingContext dc;
    xy.Draw(dc);
    // strip from 180; plot (28, 5, 295, 180): dx 53, dy 35
    EXPECT_EQ(xy.plotRect, (CRect{28, 5, 295, 180}));
    EXPECT_EQ(xy.readoutStrip, (CRect{0, 180, 300, 210}));
    EXPECT_EQ(xy.plotOrigin, (CPoint{28, 180}));
    const auto frame = std::find_if(dc.calls.begin(), dc.calls.end(), [](const auto& c) { return c.text == "rect 28,5 295,180"; });
    ASSERT_NE(frame, dc.calls.end());
    EXPECT_EQ(frame->pen, (LogPen{PS_SOLID, {2, 2}, 0}));
    EXPECT_EQ(frame->brush.color, 0xFFFFFFu);
    EXPECT_EQ(ChartCount(dc, "line"), 8);
    // "0.0" is expected twice, as the lowest value at the left and as the first X label. X labels
    // start 10 left of their division: the last is at 28 + 5 * 53 - 10 = 283, measured from 293
    // and not from the plot's edge at 295.
    for (const char* label : {"text 1.0 @1,0 h15 c0", "text 0.0 @1,175 h15 c0", "text 0.0 @18,182 h15 c0",
                              "text 0.2 @71,182 h15 c0", "text 1.0 @283,182 h15 c0", "text X: 0.136 @30,200 h15 c0",
                              "text Y: 0.981 @180,200 h15 c0"})
        EXPECT_TRUE(ChartHas(dc, label)) << label;
}

// The texts drawn under the plot (from `below` down): their boxes at the recording's metrics (six
// units a byte, the font's height).
struct DrawnText {
    std::string text;
    CRect box;
};

// Reads the recorded text calls back into boxes; other calls and texts starting above the limit
// are skipped. The result keeps the drawing order.
std::vector<DrawnText> TextsBelow(const RecordingContext& dc, int below)
{
    std::vector<DrawnText> out;
    for (const std::string& call : dc.texts()) {
        if (!call.starts_with("text "))
            continue;
        // Searched from the end, so a drawn text that itself contains " @" is not split too early.
        const std::size_t at = call.rfind(" @");
        const std::string text = call.substr(5, at - 5);
        int x = 0, y = 0, h = 0;
        // Skips a call unless x, y and height could all be read, so a box is never built from
        // leftover zeros.
        if (std::sscanf(call.c_str() + at, " @%d,%d h%d", &x, &y, &h) != 3 || y < below)
            continue;
        // "20.0" has four bytes and so a box 24 wide.
        out.push_back({text, CRect{x, y, x + 6 * static_cast<int>(text.size()), y + h}});
    }
    return out;
}

// Small curves and crowded scales: the X labels under the plot and the read-outs under them never
// run into each other (the read-outs' strip grows to hold both, a label that would run into the one
// before it is left out with every other in its step); the first label always shows, each at its
// division's place.
TEST(XYCurve, LabelsAndReadoutsNeverRunIntoEachOther)
{
    // The expected labels are listed from left to right, in the order they are drawn.
    struct Case {
        const char* what;
        CRect rect;
        float xHigh;
        int xDivisions;
        std::vector<std::string> labels;
    };
    // In the narrow case, with the insets of 28 and 5 seen above, a division is 117 / 5 = 23
    // units; "20.0" needs 24, so every second label goes, and "100.0" at the fifth division with
    // them. In the crowded case a division is 267 / 20 = 13 units; every fourth label leaves 52,
    // enough for "1000.0" with 36.
    const Case cases[] = {
        {"roomy", {0, 0, 300, 210}, 1.0f, 5, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {"short", {0, 0, 300, 120}, 100.0f, 5, {"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"}},
        {"narrow", {0, 0, 150, 210}, 100.0f, 5, {"0.0", "40.0", "80.0"}},
        {"crowded", {0, 0, 300, 210}, 1000.0f, 20, {"0.0", "200.0", "400.0", "600.0", "800.0", "1000.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXYCurve xy(c.rect);
        xy.xHigh = c.xHigh;
        xy.xDivisions = c.xDivisions;
        RecordingContext dc;
        xy.Draw(dc);
        const std::vector<DrawnText> texts = TextsBelow(dc, xy.plotRect.bottom);
        std::vector<std::string> labels;
        for (const DrawnText& t : texts)
            if (!t.text.starts_with("X:") && !t.text.starts_with("Y:"))
                labels.push_back(t.text);
        EXPECT_EQ(labels, c.labels);
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b) {
                const CRect& p = texts[a].box;
                const CRect& q = texts[b].box;
                // Two boxes overlap if they do so in both directions. The comparisons are strict,
                // so boxes that merely touch pass.
                EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
                    << texts[a].text << " and " << texts[b].text;
            }
        // Integer division as in the drawing; a fractional width would drift away from the drawn
        // places with each division.
        const int dx = RectWidth(xy.plotRect) / c.xDivisions;
        const float step = c.xHigh / static_cast<float>(c.xDivisions);
        for (const DrawnText& t : texts)
            if (!t.text.starts_with("X:") && !t.text.starts_with("Y:")) {
                // Finds the division from the printed value, as labels may have been left out:
                // 40.0 / 20 is division 2. Rounding is needed because a quotient such as 0.6 / 0.2
                // need not come out whole.
                const int i = static_cast<int>(std::lround(std::stod(t.text) / step));
                EXPECT_EQ(t.box.left, xy.plotRect.left + i * dx - 10) << t.text;
                EXPECT_EQ(t.box.top, xy.plotRect.bottom + 2) << t.text;
            }
        // The strip starts at the plot's bottom and ends at the object's, so room for the strip is
        // taken from the plot.
        EXPECT_EQ(xy.readoutStrip.top, xy.plotRect.bottom);
        EXPECT_EQ(xy.readoutStrip.bottom, c.rect.bottom);
    }
}

TEST(Switch, DrawsTheBoundPointsNameAndFollowsIt)
{
    CSwitch s(40, 50, 0, LogFont{}, "", 0x0000FF, 0x00FF00);
    // An empty rectangle at the origin, so the size checked after Draw comes from the text alone.
    s.shapeRect = {40, 50, 40, 50};
    RecordingContext dc;
    s.Draw(dc);
    EXPECT_TRUE(ChartHas(dc, "text DI-001 @40,50 h16 c255"));
    EXPECT_FALSE(ChartHas(dc, "background opaque c65280"));
    // Six characters at 6 units make 36, and the font is 16 high: 40 + 36 = 76 and 50 + 16 = 66.
    EXPECT_EQ(s.shapeRect, (CRect{40, 50, 76, 66}));
    EXPECT_EQ(s.position, s.shapeRect);
    s.MoveHandleTo(3, 500, 500);
    EXPECT_EQ(s.shapeRect, (CRect{40, 50, 76, 66})) << "handles do not resize a switch";
    // BeginMove gives the point the move is measured from. It is the top left corner here, so
    // MoveTo brings the corner to exactly (100, 120).
    s.BeginMove(40, 50);
    s.MoveTo(100, 120);
    EXPECT_EQ(s.textOrigin, (CPoint{100, 120}));
    s.MoveBy(5, -20);
    EXPECT_EQ(s.textOrigin, (CPoint{105, 100}));
    s.OffsetForPaste();
    // Pasting shifts by 30 both ways, from (105, 100) to (135, 130).
    EXPECT_EQ(TopLeft(s.shapeRect), (CPoint{135, 130}));

    const auto copy = s.Clone();
    auto* c = dynamic_cast<CSwitch*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text0, "0");
    EXPECT_EQ(c->faceName, "Arial");
    EXPECT_EQ(c->pointName, "DI-001");
}

TEST(CurveCharts, GroupsHoldingACurveRefuseToBeCopiedSwitchesCopy)
{
    struct Case {
        std::shared_ptr<CDraw> member;
        // The message expected from Clone, or null where the copy has to succeed.
        const char* refusal;
    };
    auto trend = std::make_shared<CNewRtCurve>(CRect{0, 0, 300, 200});
    trend->typeCode = type_code::CNewRtCurve;
    auto xy = std::make_shared<CXYCurve>(CRect{0, 0, 300, 200});
    xy->typeCode = type_code::CXYCurve;
    auto sw = std::make_shared<CSwitch>(10, 10, 0, LogFont{}, "", 0, 0);
    sw->typeCode = type_code::CSwitch;
    const Case cases[] = {{trend, "包含实时曲线，不能粘贴"}, {xy, "包含XY曲线，不能复制"}, {sw, nullptr}};
    for (const Case& c : cases) {
        CGroup group;
        ASSERT_TRUE(group.TakeMembers({c.member}, CRect{0, 0, 300, 200}, 0xFFFFFF));
        if (c.refusal) {
            try {
                group.Clone();
                // Reached only if Clone returns without throwing, which for a curve is the
                // failure.
                ADD_FAILURE() << c.refusal;
            } catch (const PasteRefused& e) {
                EXPECT_STREQ(e.what(), c.refusal);
            }
        } else {
            const auto copy = group.Clone();
            // The casts are to references, so a member of another class throws and fails the test
            // instead of giving null.
            ASSERT_EQ(dynamic_cast<CGroup&>(*copy).members.size(), 1u);
            EXPECT_EQ(dynamic_cast<CSwitch&>(*dynamic_cast<CGroup&>(*copy).members[0]).text1, "1");
        }
    }
}

// Dialogs answered by the test.
struct SwitchScriptedDialogs : PropertyDialogs {
    bool RunDynamicSheet(DynamicSheet&) override { return false; }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return false; }
    bool RunShapeSheet(ShapeSheet&) override { return false; }
    bool RunTextDialog(TextDialogData&) override { return false; }
    std::function<bool(SwitchDialogData&)> onSwitch;
    bool RunSwitchDialog(SwitchDialogData& d) override { return onSwitch(d); }
};

TEST(SwitchDialogLogic, PackedPointNamesAndTheFontOfACancelledOpening)
{
    CSwitch s(0, 0, 0, LogFont{}, "", 0, 0);
    SwitchScriptedDialogs dialogs;
    // The packed kind chosen without dialog 211: block 0, bit 0.
    dialogs.onSwitch = [](SwitchDialogData& d) {
        d.connectionKind = 1;
        return true;
    };
    ASSERT_TRUE(s.EditProperties(dialogs));
    EXPECT_EQ(s.pointName, "0-0");
    dialogs.onSwitch = [](SwitchDialogData& d) {
        // The second opening shows the kind stored by the first OK, so the data is filled from the
        // object.
        EXPECT_EQ(d.connectionKind, 1);
        // The dialog's order differs from the object's: the block, 12, is last and the type, 2, is
        // second. The point name is then built from block and bit as "12-3".
        d.packed = {3, 2, 3, 12};
        d.text0 = "停";
        // Text colours for 0 and 1 first, then the backgrounds for 0 and 1.
        d.colours = {1, 2, 3, 4};
        return true;
    };
    ASSERT_TRUE(s.EditProperties(dialogs));
    EXPECT_EQ(s.pointName, "12-3");
    EXPECT_EQ((std::array<int, 4>{s.packedStation, s.packedBlock, s.packedType, s.packedBit}),
              (std::array<int, 4>{3, 12, 2, 3}));
    EXPECT_EQ(s.text0, "停");
    EXPECT_EQ((std::array<Color, 4>{s.text0Colour, s.text1Colour, s.background0, s.background1}),
              (std::array<Color, 4>{1, 2, 3, 4}));

    // A font picked in an opening that ends with Cancel is not taken by a later OK.
    dialogs.onSwitch = [](SwitchDialogData& d) {
        d.font.height = 40;
        d.faceName = "宋体";
        d.fontChanged = 1;
        d.text1 = "lost";
        // False is Cancel: neither the text nor the font below may reach the object.
        return false;
    };
    EXPECT_FALSE(s.EditProperties(dialogs));
    EXPECT_EQ(s.text1, "1");
    dialogs.onSwitch = [](SwitchDialogData& d) {
        // The new opening starts from the object again, with the change mark at 0. Had the mark
        // stayed at 1, this OK would take over the discarded font.
        EXPECT_EQ(d.fontChanged, 0);
        EXPECT_EQ(d.faceName, "Arial");
        // Kind 0 binds an ordinary point: name, station, number and kind come from the browse
        // data, replacing the packed name "12-3".
        d.connectionKind = 0;
        d.browse.station = 2;
        d.browse.number = 41;
        d.browse.kind = 5;
        d.browse.tag = "DO-1";
        return true;
    };
    ASSERT_TRUE(s.EditProperties(dialogs));
    EXPECT_EQ(s.faceName, "Arial");
    EXPECT_EQ(s.font.height, 16);
    EXPECT_EQ(s.fontChosen, 0);
    EXPECT_EQ(s.pointName, "DO-1");
    EXPECT_EQ((std::array<int, 3>{s.station, s.pointNumber, s.pointKind}), (std::array<int, 3>{2, 41, 5}));
}

TEST(TrendDialogLogic, ScaleHighestPenAndSpan)
{
    struct Case {
        const char* what;
        std::array<int, 4> enabled;
        std::array<double, 4> lows, highs;
        int highestPen;
        double scaleLow, scaleHigh;
    };
    // The scale spans the ticked pens: for pens 1 and 2 the lower of 10 and -5 and the higher of
    // 20 and 8. The highest pen is the last ticked one, counted from 1. With no pen ticked there
    // is nothing to span, and scale and highest pen keep the values set before.
    const Case cases[] = {
        {"only pen 3, 0 to 50", {0, 0, 1, 0}, {0, 0, 0, 0}, {1, 1, 50, 1}, 3, 0.0, 50.0},
        {"pens 1 and 2", {1, 1, 0, 0}, {10, -5, 0, 0}, {20, 8, 1, 1}, 2, -5.0, 20.0},
        {"no pen", {0, 0, 0, 0}, {-9, -9, -9, -9}, {9, 9, 9, 9}, 4, 0.25, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNewRtCurve trend(CRect{0, 0, 300, 200});
        trend.highestPen = 4;
        trend.scaleLow = 0.25;
        trend.scaleHigh = 0.75;
        TrendDialogData d;
        // Preset fills the data from the trend, so it has to run before the case's values are put
        // in.
        PresetTrendDialog(trend, d);
        d.enabled = c.enabled;
        d.lows = c.lows;
        d.highs = c.highs;
        ApplyTrendDialog(d, trend);
        EXPECT_EQ(trend.highestPen, c.highestPen);
        EXPECT_EQ(trend.scaleLow, c.scaleLow);
        EXPECT_EQ(trend.scaleHigh, c.scaleHigh);
        if (c.enabled == std::array<int, 4>{0, 0, 0, 0}) {
            // The entered -9 to 9 is not taken; with no pen ticked the ranges go back to 0 to 1.
            EXPECT_EQ(trend.penLows, (std::array<double, 4>{0, 0, 0, 0}));
            EXPECT_EQ(trend.penHighs, (std::array<double, 4>{1, 1, 1, 1}));
        }
    }
    CNewRtCurve trend(CRect{0, 0, 300, 200});
    TrendDialogData d;
    PresetTrendDialog(trend, d);
    EXPECT_EQ(d.browse[0].kindFilter, kind_filter::All);
    d.spanIndex = 6; // "2小时"
    ApplyTrendDialog(d, trend);
    EXPECT_EQ(trend.spanIndex, 6);
    EXPECT_EQ(trend.sampleDivider, 48);
    // Two hours are 7200 seconds, so the span counts half seconds. Divided by 48 it gives 300, the
    // 2.5 minutes of a new trend.
    EXPECT_EQ(trend.span, 14400);
    d.spanIndex = 9;
    ApplyTrendDialog(d, trend);
    // The index itself is taken even when the list has no entry for it.
    EXPECT_EQ(trend.spanIndex, 9);
    EXPECT_EQ(trend.sampleDivider, 48) << "an index beyond the list keeps the divider";
}

TEST(RtCurveDialogLogic, TimesFromLengthPeriodAndLabels)
{
    struct Case {
        const char* what;
        int lengthValue, lengthUnit, periodValue, periodUnit, labels;
        int timeLength, half, interval, samples;
    };
    // Units 0, 1 and 2 are seconds, minutes and hours. For 1 h with a 10 s period and 6 labels:
    // length 3600, half 1800, interval 3600 / 6 = 600, samples 1800 / 10 = 180. A zero period or
    // label count skips its division and leaves the old value. The last case stops at the largest
    // 32-bit int, and the other times follow from that.
    const Case cases[] = {
        {"50 s, 1 s, 5 labels", 50, 0, 1, 0, 5, 50, 25, 10, 25},
        {"2 min, 1 min, 4 labels", 2, 1, 1, 1, 4, 120, 60, 30, 1},
        {"1 h, 10 s, 6 labels", 1, 2, 10, 0, 6, 3600, 1800, 600, 180},
        {"update period 0 keeps the sample count", 50, 0, 0, 0, 5, 50, 25, 10, 7},
        {"label count 0 keeps the interval", 50, 0, 1, 0, 0, 50, 25, 3, 25},
        {"a length beyond 32 bits saturates", 2000000000, 2, 1, 0, 5, 2147483647, 1073741823, 429496729, 1073741823},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRtCurve rt;
        // Values that no formula in the table yields, so a kept 3 or 7 can be told from a computed
        // result.
        rt.labelInterval = 3;
        rt.sampleCount = 7;
        RtCurveDialogData d;
        PresetRtCurveDialog(rt, d);
        d.lengthValue = c.lengthValue;
        d.lengthUnit = c.lengthUnit;
        d.periodValue = c.periodValue;
        d.periodUnit = c.periodUnit;
        d.timeLabelCount = c.labels;
        d.scaleMode = 1;
        ApplyRtCurveDialog(d, rt);
        EXPECT_EQ(rt.timeLength, c.timeLength);
        EXPECT_EQ(rt.halfLength, c.half);
        EXPECT_EQ(rt.labelInterval, c.interval);
        EXPECT_EQ(rt.sampleCount, c.samples);
        EXPECT_EQ(rt.changed, 1);
        // The mode reads 0 after OK although the data carried 1.
        EXPECT_EQ(rt.scaleMode, 0);
    }
}

TEST(RtCurveDialogLogic, TimeFormatOfTheTickedParts)
{
    struct Case {
        int h, m, s;
        const char* format;
    };
    // Ticked parts are joined by colons when they are neighbours. Hour with second, and nothing
    // ticked, both end with the full format, which is also the value set before the dialog opens.
    const Case cases[] = {{1, 0, 0, "%H"},       {0, 1, 0, "%M"},          {0, 0, 1, "%S"},
                          {1, 1, 0, "%H:%M"},    {0, 1, 1, "%M:%S"},       {1, 1, 1, "%H:%M:%S"},
                          {1, 0, 1, "%H:%M:%S"}, {0, 0, 0, "%H:%M:%S"}};
    for (const Case& c : cases) {
        CRtCurve rt;
        rt.timeFormat = "%H:%M:%S"; // the previous one
        RtCurveDialogData d;
        PresetRtCurveDialog(rt, d);
        d.hour = c.h;
        d.minute = c.m;
        d.second = c.s;
        ApplyRtCurveDialog(d, rt);
        EXPECT_EQ(rt.timeFormat, c.format) << c.h << c.m << c.s;
    }
}

TEST(RtCurveDialogLogic, PenRangesAndTheOrderRule)
{
    CRtCurve rt;
    RtCurveDialogData d;
    PresetRtCurveDialog(rt, d);
    d.enabled = {1, 1, 0, 0};
    d.lows = {10, -5, 0, 0};
    d.highs = {20, 8, 1, 1};
    ApplyRtCurveDialog(d, rt);
    // The same rule as for the trend, with floats: pens 1 and 2 give -5 to 20.
    EXPECT_EQ(rt.highestPen, 2);
    EXPECT_EQ(rt.scaleLow, -5.0f);
    EXPECT_EQ(rt.scaleHigh, 20.0f);
    EXPECT_TRUE(PenInOrder({0, 0, 0, 0}, 0));
    // The second argument counts from 0, unlike highestPen. A pen is in order if all pens before
    // it are on: pen 0 always is, pen 2 needs both 0 and 1.
    EXPECT_FALSE(PenInOrder({0, 0, 0, 0}, 1));
    EXPECT_FALSE(PenInOrder({1, 0, 0, 0}, 2));
    EXPECT_TRUE(PenInOrder({1, 1, 0, 0}, 2));
    EXPECT_FALSE(PenInOrder({1, 1, 0, 0}, 3));
}

TEST(XYCurveDialogLogic, OkTakesBindingsColoursAndMarks)
{
    CXYCurve xy(CRect{0, 0, 300, 210});
    XYCurveDialogData d;
    PresetXYCurveDialog(xy, d);
    EXPECT_EQ(d.colourIndices, (std::array<int, 4>{0, 15, 7, 12}));
    // Narrower than the trend dialog, which offers points of all kinds.
    EXPECT_EQ(d.xBrowse.kindFilter, kind_filter::Analog);
    d.xBrowse.tag = "AI-X";
    d.xBrowse.number = 3;
    d.yBrowse.tag = "AI-Y";
    // Same order as the indices: border, background, axis, curve.
    d.colours = {1, 2, 3, 4};
    d.xDivisions = 0;
    d.xHigh = 100.0f;
    ApplyXYCurveDialog(d, xy);
    EXPECT_EQ(xy.xPoint.pointName, "AI-X");
    EXPECT_EQ(xy.xPoint.pointNumber, 3);
    EXPECT_EQ(xy.yPoint.pointName, "AI-Y");
    EXPECT_EQ(xy.reservedFlag, 1);
    // OK sets the reserved flag and the third mark by itself; nothing in the data above asks for
    // them.
    EXPECT_EQ(xy.reservedMarks, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ((std::array<Color, 4>{xy.borderColour, xy.backgroundColour, xy.axisColour, xy.curveColour}),
              (std::array<Color, 4>{1, 2, 3, 4}));
    // Zero divisions are stored as entered; Draw is what copes with them, by leaving out grid and
    // labels.
    EXPECT_EQ(xy.xDivisions, 0);
    EXPECT_EQ(xy.xHigh, 100.0f);
}

} // namespace
} // namespace dcs::graphics
