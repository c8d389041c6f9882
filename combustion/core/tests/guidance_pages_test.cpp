// The two pages on the 4500 x 3500 print surface and on small windows, call by call.
#include "combustion/core/guidance_pages.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace dcs;
using namespace dcs::combustion;

namespace {

// Draws both pages into a recording context and compares the recorded calls, as text, with
// coordinates worked out by hand. The tests share one path: set a few inputs or outputs, call
// draw, then look for a whole call with has, a filled rectangle with hasFilled, or the start of a
// text call with hasText. The size helpers and BarTop are also called directly. Expected numbers
// follow whole-number arithmetic on 4500 x 3500, so a change in rounding or in the order of
// multiply and divide shows up as a one-unit shift.
constexpr PageExtent kPrint{4500, 3500};
const std::string kGreen = " c" + std::to_string(Rgb(20, 150, 80));
const std::string kBlack = " c0";

// The context is made afresh and returned by value, so a test sees only the calls of its own page.
RecordingContext draw(GuidancePage page, PageExtent extent, const GuidanceInputs& in, const GuidanceOutputs& out)
{
    RecordingContext dc;
    DrawGuidancePage(dc, page, extent, in, out);
    return dc;
}

// rfind with start 0 can match only at the beginning, so this is a starts-with test: an expected
// text may leave off the trailing alignment and colour. A coordinate at the end of the prefix is
// then open too, as "@500,13" would also match "@500,130".
bool hasText(const RecordingContext& dc, const std::string& prefix)
{
    return std::any_of(dc.calls.begin(), dc.calls.end(),
                       [&](const RecordingContext::Call& c) { return c.text.rfind(prefix, 0) == 0; });
}

TEST(GuidancePages, SurfaceAndGrid)
{
    EXPECT_EQ(DrawingExtent(false, 800, 600).W, 4500) << "printer and preview";
    EXPECT_EQ(DrawingExtent(false, 800, 600).H, 3500);
    EXPECT_EQ(DrawingExtent(true, 800, 600).W, 800);
    // 4500 / 20 = 225, and below 3500 / 15 = 233 with the third dropped.
    EXPECT_EQ(ColumnWidth(4500), 225);
    EXPECT_EQ(ParameterRowHeight(3500), 233);
    EXPECT_EQ(ColumnWidth(600), 35) << "600 / 20 = 30 is below the least width";
    EXPECT_EQ(ColumnWidth(699), 35);
    EXPECT_EQ(ColumnWidth(720), 36);
    // 400 / 15 = 26 after truncation; only the parameter table raises that to its least row height
    // of 30.
    EXPECT_EQ(RowHeight(400), 26) << "the chart page keeps H / 15";
    EXPECT_EQ(ParameterRowHeight(400), 30);
}

TEST(GuidancePages, FrameAndChartScale)
{
    const auto dc = draw(GuidancePage::Chart, kPrint, {}, {});
    EXPECT_TRUE(dc.has("polyline -2,-2 4501,-2 4501,3501 -2,3501 -2,-2"));
    // The bands part at 3500 / 3 + 1 = 1167 and 7000 / 3 + 1 = 2334, both divisions truncated.
    EXPECT_TRUE(dc.has("line 0,1167 4500,1167"));
    EXPECT_TRUE(dc.has("line 0,2334 4500,2334"));
    EXPECT_TRUE(dc.has("line 450,0 450,3500"));
    // Tick k stands at 3500 k / 30 + 1, truncated before the 1 is added: tick 1 at 116 + 1, tick
    // 29 at 3383 + 1. All end on the axis at x 450; only the left end tells long from short.
    EXPECT_TRUE(dc.has("line 375,1 450,1")) << "tick 0, long";
    EXPECT_TRUE(dc.has("line 409,117 450,117")) << "tick 1, short";
    EXPECT_TRUE(dc.has("line 409,3384 450,3384")) << "tick 29";
    // The twelve scale labels at (x, tick y - 8) and the band captions at (22, 3500 k / 300).
    for (const char* label : {"text 40 @225,226", "text 30 @225,459", "text 20 @225,693", "text 10 @225,926",
                              "text 1.2 @225,1393", "text 0.9 @225,1626", "text 0.6 @225,1859", "text 0.3 @225,2093",
                              "text 200 @187,2559", "text 150 @187,2793", "text 100 @187,3026", "text 50 @225,3259",
                              "text m/s @22,23", "text 一 @22,256", "text 粉 @22,1668", "text kg/kg @22,1190",
                              "text ℃ @22,2356", "text 度 @22,3290"})
        EXPECT_TRUE(hasText(dc, label)) << label;
}

TEST(GuidancePages, BarsOfTheThreeBands)
{
    GuidanceInputs in;
    GuidanceOutputs out;
    out.V[0] = 27.005;
    // This value, the 1.6 and the 251 lie just past the 50 m/s, 1.5 kg/kg and 250 ℃ that fill a
    // band. Unlimited, 51 m/s would put the top at 1166 - 1190 = -24.
    out.V[1] = 51;
    out.C[2] = 1.6;
    in.Tm[3] = 251;
    in.Tm[4] = 80;
    const auto dc = draw(GuidancePage::Chart, kPrint, in, out);
    const Color green = Rgb(20, 150, 80), white = Rgb(255, 255, 255);
    // Pipe 0: left 500, width 135, top 1166 - trunc(3500 x 27.005 / 150) = 536; cleared above in white.
    EXPECT_TRUE(dc.hasFilled("rect 500,536 635,1166", green));
    // The white part ends at 535, one unit above the bar's top, so a shorter bar leaves nothing of
    // a taller one drawn before it.
    EXPECT_TRUE(dc.hasFilled("rect 500,0 635,535", white));
    EXPECT_TRUE(hasText(dc, "text 27.0 @500,13" + std::string(" h0") + kGreen));
    EXPECT_TRUE(hasText(dc, "text 甲1 @500,0 h0" + kBlack));
    // Beyond their bands: the top edge, H / 3 + 2 and 2H / 3 + 2.
    EXPECT_TRUE(dc.hasFilled("rect 750,0 885,1166", green)) << "V 51 m/s";
    // Bar k starts at 500 + 250 k, so pipe 2 is at 1000. Unlimited, its top would be 2333 - 1244 =
    // 1089, inside the velocity band.
    EXPECT_TRUE(dc.hasFilled("rect 1000,1168 1135,2333", green)) << "C 1.6 kg/kg";
    EXPECT_TRUE(hasText(dc, "text 1.60 @1000,1181"));
    EXPECT_TRUE(dc.hasFilled("rect 1250,2335 1385,3500", green)) << "Tm 251 ℃";
    // Tm 80: 3500 - trunc(3500 x 80 / 750) = 3127.
    EXPECT_TRUE(dc.hasFilled("rect 1500,3127 1635,3500", green));
    EXPECT_TRUE(hasText(dc, "text  80 @1500,2348"));
    // A zero value: a bar of no height and its column cleared.
    EXPECT_TRUE(dc.hasFilled("rect 4250,1166 4385,1166", green)) << "pipe 15, V 0";
    EXPECT_TRUE(hasText(dc, "text 丁4 @4250,2335"));
}

TEST(GuidancePages, ValuesThatAreNotNumbersDrawNoBar)
{
    // The arguments are surface height, value, share of the height per unit, base line and highest
    // top allowed. Not a number gives the base, a bar of no height; infinity and 1e300 stop at the
    // limit. A product this large does not fit an int, so it has to be limited while still a
    // double.
    EXPECT_EQ(BarTop(3500, std::numeric_limits<double>::quiet_NaN(), 1.0 / 150, 1166, 0), 1166);
    EXPECT_EQ(BarTop(3500, std::numeric_limits<double>::infinity(), 1.0 / 150, 1166, 0), 0);
    EXPECT_EQ(BarTop(3500, 1e300, 2.0 / 9, 2333, 1168), 1168);
    EXPECT_GT(BarTop(3500, -1e300, 1.0 / 750, 3500, 2335), 3500) << "below its band";
}

TEST(GuidancePages, ParameterTable)
{
    GuidanceInputs in;
    GuidanceOutputs out;
    in.Pd[7] = 1000;
    in.Ps[7] = 900;
    // Above the 120 ℃ to which the computation limits temperatures: the table has to show the
    // reading itself.
    in.Th[7] = 205;
    in.Tm[7] = 150;
    out.V[7] = 35.47217;
    out.C[7] = 0.42562;
    const auto dc = draw(GuidancePage::Parameters, kPrint, in, out);
    const Color grey = Rgb(120, 150, 150);
    // The grey margins are two columns of 225 wide on the left and right, and one row of 233 high
    // at the top.
    EXPECT_TRUE(dc.hasFilled("rect 0,0 450,3500", grey));
    EXPECT_TRUE(dc.hasFilled("rect 0,0 4500,233", grey));
    EXPECT_TRUE(dc.hasFilled("rect 4050,0 4500,3500", grey));
    EXPECT_TRUE(dc.has("line 450,0 450,3500"));
    // Pipe columns begin after the two caption columns, so line k is at (k + 2) x 225, here 17 x
    // 225 = 3825.
    EXPECT_TRUE(dc.has("line 3825,0 3825,3500")) << "column 15";
    EXPECT_TRUE(dc.has("line 0,233 4500,233"));
    // 15 x 233 = 3495: the truncated row height leaves 5 units below the last line.
    EXPECT_TRUE(dc.has("line 0,3495 4500,3495")) << "row line 15";
    // Column 7 starts at 9 x 225; its texts stand at + 225 / 8, rows at 233 / 4 + r x 233.
    const std::string x = "@2053,";
    // Readings are whole numbers padded to four places, in green; results are black, velocity with
    // one decimal and concentration with two. Row 5, at y 1223, holds no value, so the results
    // stand in rows 6 and 7.
    for (const std::string& t : {"text 乙4 " + x + "58 h0" + kBlack, "text 1000 " + x + "291 h0" + kGreen,
                                 "text  900 " + x + "524 h0" + kGreen, "text  205 " + x + "757 h0" + kGreen,
                                 "text  150 " + x + "990 h0" + kGreen, "text 35.5 " + x + "1456 h0" + kBlack,
                                 "text 0.43 " + x + "1689 h0" + kBlack})
        EXPECT_TRUE(hasText(dc, t)) << t;
}

// The texts a user reads on the two pages.
TEST(GuidancePages, CaptionsAndUnits)
{
    const auto table = draw(GuidancePage::Parameters, kPrint, {}, {});
    for (const char* t : {"text   名  称  @22,58", "text 一次动压 @22,291", "text 静 压 差 @22,524",
                          "text 热风温度 @22,757", "text 混合温度 @22,990", "text 一次风速 @22,1456",
                          "text 煤粉浓度 @22,1689", "text 单位 @4219,58", "text Pa @4219,291", "text Pa @4219,524",
                          "text ℃ @4219,757", "text ℃ @4219,990", "text  @4219,1223", "text m/s @4219,1456",
                          "text kg/kg @4219,1689"})
        EXPECT_TRUE(hasText(table, t)) << t;
    const auto chart = draw(GuidancePage::Chart, kPrint, {}, {});
    const std::string names[] = {"甲1", "甲2", "甲3", "甲4", "乙1", "乙2", "乙3", "乙4",
                                 "丙1", "丙2", "丙3", "丙4", "丁1", "丁2", "丁3", "丁4"};
    // Pipe k belongs to group k / 4 and has number k % 4 + 1 there, so k = 7 is 乙4. The names are
    // looked for at y 1168, the top of the concentration band.
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(hasText(chart, "text " + names[k] + " @" + std::to_string(k * 4500 / 18 + 500) + ",1168"))
            << names[k];
}

TEST(GuidancePages, SmallWindows)
{
    // 600 wide: columns of 35 run past the right edge's unit column; 400 high: rows of 30.
    const auto dc = draw(GuidancePage::Parameters, {600, 400}, {}, {});
    EXPECT_TRUE(dc.has("line 70,0 70,400"));
    EXPECT_TRUE(dc.has("line 595,0 595,400")) << "column 15 at 17 x 35";
    // The unit column is placed from the right edge, 600 - 2 x 35 = 530, while pipe columns count
    // from the left; the line at 595 therefore falls inside it.
    EXPECT_TRUE(dc.hasFilled("rect 530,0 600,400", Rgb(120, 150, 150)));
    EXPECT_TRUE(dc.has("line 0,30 600,30"));
    EXPECT_TRUE(dc.has("line 0,450 600,450"));
}

} // namespace
