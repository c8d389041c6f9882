// The 3D shape sheet's preview against values worked out by hand: the shade and its wrap below 0,
// the cylinder's brightest line, a ball and a quarter dome in an area wider than high, the wedges
// at both ends of the shape position, and the button pictures' ramp.
#include "graphics/model/shape_preview.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

std::vector<const RecordingContext::Call*> Drawn(const RecordingContext& dc, const std::string& kind)
{
    std::vector<const RecordingContext::Call*> out;
    for (const auto& c : dc.calls)
        if (c.text.rfind(kind + " ", 0) == 0)
            out.push_back(&c);
    return out;
}

TEST(ShapePreview, ShadeIsAFractionOfEachComponentAndWrapsBelowZero)
{
    EXPECT_EQ(PreviewShade(Rgb(200, 100, 40), 75, 100), Rgb(150, 75, 30));
    EXPECT_EQ(PreviewShade(Rgb(200, 100, 40), 100, 100), Rgb(200, 100, 40));
    EXPECT_EQ(PreviewShade(Rgb(200, 100, 40), 0, 100), 0u);
    // -255 as an unsigned 32-bit number over 100 is 42949670, whose low byte is 38.
    EXPECT_EQ(PreviewShade(Rgb(255, 255, 255), -1, 100), Rgb(38, 38, 38));
    EXPECT_EQ(PreviewShade(Rgb(255, 255, 255), 5, 0), 0u);
}

TEST(ShapePreview, HorizontalCylinderIsBrightestAtHalfTheWidth)
{
    RecordingContext dc;
    const Color base = Rgb(200, 100, 40);
    Draw3DPreview(dc, 100, 100, 5, base, 50, 50, 0xFFFFFF);
    const auto lines = Drawn(dc, "line");
    ASSERT_EQ(lines.size(), 90u); // d = 5 .. 94
    EXPECT_EQ(lines[45]->text, "line 3,50 95,50");
    EXPECT_EQ(lines[45]->pen.color, base);
    EXPECT_EQ(lines[45]->pen.width.x, 2);
    EXPECT_EQ(lines[20]->text, "line 3,25 95,25");
    EXPECT_EQ(lines[20]->pen.color, Rgb(150, 75, 30));
    // Wider than high: the lines stop 5 above the bottom; light 0 puts the brightest at the top.
    RecordingContext wide;
    Draw3DPreview(wide, 100, 40, 6, base, 0, 50, 0xFFFFFF);
    const auto columns = Drawn(wide, "line");
    ASSERT_EQ(columns.size(), 30u); // d = 5 .. 34
    EXPECT_EQ(columns[0]->text, "line 5,3 5,95");
    EXPECT_EQ(columns[0]->pen.color, PreviewShade(base, 95, 100));
}

TEST(ShapePreview, BallAndDomeInAnAreaWiderThanHigh)
{
    RecordingContext dc;
    Draw3DPreview(dc, 100, 60, 7, Rgb(0, 0, 255), 50, 50, 0xFFFFFF);
    const auto rings = Drawn(dc, "ellipse");
    ASSERT_EQ(rings.size(), 28u); // j = 2 .. 29
    EXPECT_EQ(rings[0]->text, "ellipse 2,2 95,55");   // k = 95, k + H - W = 55
    EXPECT_EQ(rings[27]->text, "ellipse 29,29 68,28"); // k = 68
    EXPECT_EQ(rings[0]->pen.color, PreviewShade(Rgb(0, 0, 255), 52, 100)); // 100 - |2 - 50|

    RecordingContext dome;
    Draw3DPreview(dome, 80, 60, 1, Rgb(240, 240, 240), 50, 50, 0xFFFFFF);
    const auto arcs = Drawn(dome, "arc");
    ASSERT_EQ(arcs.size(), 42u); // i = 3 .. 44
    // e = 60, p = 30; ring 3: c = 77, intensity 60 - 27 = 33.
    EXPECT_EQ(arcs[0]->text, "arc -77,3 74,117 77,56 3,3");
    EXPECT_EQ(arcs[0]->pen.color, PreviewShade(Rgb(240, 240, 240), 33, 60));
    EXPECT_EQ(arcs[27]->pen.color, Rgb(240, 240, 240)); // ring 30
}

TEST(ShapePreview, WedgesBetweenParallelLinesAndAPoint)
{
    RecordingContext full;
    Draw3DPreview(full, 80, 60, 9, Rgb(0, 255, 0), 50, 100, 0xABCDEF);
    EXPECT_EQ(full.calls.front().text, "fillrect 0,0 57,57 c" + std::to_string(0xABCDEFu));
    const auto parallel = Drawn(full, "line");
    ASSERT_EQ(parallel.size(), 57u); // i = 0 .. 56 in the 60 square
    EXPECT_EQ(parallel[10]->text, "line 3,10 54,10");
    RecordingContext point;
    Draw3DPreview(point, 60, 80, 12, Rgb(0, 255, 0), 50, 0, 0xFFFFFF);
    for (const auto* l : Drawn(point, "line"))
        EXPECT_EQ(l->text.substr(0, 8), "line 30,") << "every line starts in the middle of the top";
    RecordingContext from3;
    Draw3DPreview(from3, 60, 60, 10, Rgb(0, 255, 0), 50, 100, 0xFFFFFF);
    EXPECT_EQ(Drawn(from3, "line").size(), 54u); // i = 3 .. 56
}

TEST(ShapePreview, ButtonsRampFromBlueToWhite)
{
    RecordingContext dc;
    Draw3DButton(dc, 40, 40, 4); // horizontal lines i = 5 .. 34
    const auto lines = Drawn(dc, "line");
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[15]->text, "line 3,20 35,20");
    EXPECT_EQ(lines[15]->pen.color, Rgb(255, 255, 255)); // the middle
    EXPECT_EQ(lines[0]->pen.color, Rgb(159, 159, 255));  // (40 - 15) * 255 / 40
    RecordingContext small;
    Draw3DButton(small, 20, 20, 0); // H - 20 is not above 5: nothing
    EXPECT_TRUE(Drawn(small, "arc").empty());
    for (int index = 0; index < 12; ++index) {
        RecordingContext each;
        Draw3DButton(each, 50, 50, index);
        EXPECT_GT(each.calls.size(), 10u) << index;
    }
}

} // namespace
} // namespace dcs::graphics
