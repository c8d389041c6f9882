// Drawing of the shapes through the drawing context, recorded call by call: fills and hatches,
// the shaded fills of the ellipse and the rectangle, rounded corners, sectors, the 3D figures and
// texts written across and downward.
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

// Keeps the recorded order and drops calls of other kinds. The pointers refer into dc.calls, so
// they hold only while the context lives and nothing more is drawn on it; that is why the tests
// below take a fresh context for each further drawing.
std::vector<const RecordingContext::Call*> callsStarting(const RecordingContext& dc, const std::string& prefix)
{
    std::vector<const RecordingContext::Call*> out;
    // rfind with position 0 can match at index 0 only, which makes it a prefix test.
    for (const auto& c : dc.calls)
        if (c.text.rfind(prefix, 0) == 0)
            out.push_back(&c);
    return out;
}

// Fill mode 0 gives a solid brush whatever the style says (style 3 in the first case). In mode 1
// the style decides between hatch, no brush and the brush already selected.
TEST(PictureFilledDrawing, EllipseBrushByFillModeAndStyle)
{
    struct Case {
        int fillMode, fillStyle;
        LogBrush brush;
    };
    const Color fill = 0x336699;
    const Case cases[] = {
        {0, 3, {BS_SOLID, fill, 0}},
        {1, 2, {BS_HATCHED, fill, 4}}, // the hatch code of the shape (4 here)
        {1, 6, {BS_NULL, 0, 0}},
        {1, 7, {BS_SOLID, 0x0A0B0C, 0}}, // the brush already selected stays
    };
    for (const Case& c : cases) {
        CSolEllipse e({0, 0, 60, 100}, 0x111111, fill, 2);
        e.fillMode = c.fillMode;
        e.fillStyle = c.fillStyle;
        e.hatchStyle = 4;
        // With no steps, style 7 records the figure alone, so the check for exactly one call holds
        // for all four cases.
        e.gradientSteps = 0;
        RecordingContext dc;
        // A colour unlike the fill, so that the style 7 case can tell a brush left in place from a
        // solid brush made of the fill colour.
        dc.SetBrush({BS_SOLID, 0x0A0B0C, 0});
        e.Draw(dc);
        ASSERT_EQ(dc.calls.size(), 1u) << c.fillStyle;
        EXPECT_EQ(dc.calls[0].text, "ellipse 0,0 60,100");
        EXPECT_EQ(dc.calls[0].brush, c.brush) << c.fillMode << "/" << c.fillStyle;
        EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {2, 2}, 0x111111}));
    }
}

// Five bands cut the height into 2 * 5 - 1 = 9 strips, and 100 / 9 = 11 by integer division, so
// each band starts 11 lower and ends 11 higher than the one before. The red channel rises by (250
// - 50) / 5 = 40, green by 30 and blue by 10.
TEST(PictureFilledDrawing, EllipseShadingDrawsNestedBandsLighterTowardTheCentre)
{
    CSolEllipse e({0, 0, 60, 100}, 0, Rgb(50, 100, 200), 1);
    e.fillMode = 1;
    e.fillStyle = 7;
    e.gradientSteps = 5;
    RecordingContext dc;
    e.Draw(dc);
    auto bands = callsStarting(dc, "ellipse");
    ASSERT_EQ(bands.size(), 6u); // the figure and five bands
    // Spans 0-100, 11-89, 22-78, 33-67, 44-56; channels up by (250 - c) / 5 per band.
    const std::pair<std::string, Color> expected[] = {
        {"ellipse 0,0 60,100", Rgb(50, 100, 200)},  {"ellipse 0,11 60,89", Rgb(90, 130, 210)},
        {"ellipse 0,22 60,78", Rgb(130, 160, 220)}, {"ellipse 0,33 60,67", Rgb(170, 190, 230)},
        {"ellipse 0,44 60,56", Rgb(210, 220, 240)},
    };
    // Index i + 1 skips the call of the figure itself. The first band covers the same rectangle
    // again in the unchanged fill colour.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(bands[i + 1]->text, expected[i].first);
        EXPECT_EQ(bands[i + 1]->pen, (LogPen{PS_SOLID, {1, 1}, expected[i].second}));
        EXPECT_EQ(bands[i + 1]->brush, (LogBrush{BS_SOLID, expected[i].second, 0}));
    }
    // Direction 1 narrows the bands from left and right and leaves their height alone.
    e.gradientDirection = 1;
    RecordingContext vertical;
    e.Draw(vertical);
    EXPECT_TRUE(vertical.has("ellipse 6,0 54,100")); // 60 / 9 = 6 from each side
}

// Codes 1 to 6 each pick a hatch, and the values on either side of that range, 0 and 7, fall back
// to a solid brush. Unlike the ellipse, the rectangle is hatched even in fill mode 0.
TEST(PictureFilledDrawing, RectangleHatchFollowsTheHatchCodeAlone)
{
    const std::pair<int, LogBrush> cases[] = {
        {1, {BS_HATCHED, 0x0000FF, HS_BDIAGONAL}}, {2, {BS_HATCHED, 0x0000FF, HS_CROSS}},
        {3, {BS_HATCHED, 0x0000FF, HS_DIAGCROSS}}, {4, {BS_HATCHED, 0x0000FF, HS_FDIAGONAL}},
        {5, {BS_HATCHED, 0x0000FF, HS_HORIZONTAL}}, {6, {BS_HATCHED, 0x0000FF, HS_VERTICAL}},
        {0, {BS_SOLID, 0x0000FF, 0}},               {7, {BS_SOLID, 0x0000FF, 0}},
    };
    for (auto [hatch, brush] : cases) {
        CSolidRect r({0, 0, 80, 100}, 0, 0x0000FF, 1);
        r.hatchStyle = hatch;
        r.fillMode = 0; // plays no part
        RecordingContext dc;
        r.Draw(dc);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].brush, brush) << hatch;
    }
}

// Four steps cut the height of 100 into slices of 25. The colour climbs to 250 over half of the
// steps, so red goes 50, 150, 250 and then back to 150, while green moves by (250 - 100) / 2 = 75
// and blue by 25. The brightest slice is the third, not a pair around the middle.
TEST(PictureFilledDrawing, RectangleShadingFillsSlicesLighterToTheMiddleAndDarkerAfter)
{
    CSolidRect r({0, 0, 80, 100}, 0, Rgb(50, 100, 200), 1);
    r.fillMode = 1;
    r.fillStyle = 7;
    r.gradientSteps = 4;
    RecordingContext dc;
    r.Draw(dc);
    auto slices = callsStarting(dc, "fillrect");
    ASSERT_EQ(slices.size(), 4u);
    // The recorder writes the colour as a decimal number after the c, hence to_string of the
    // packed value.
    EXPECT_EQ(slices[0]->text, "fillrect 0,0 80,25 c" + std::to_string(Rgb(50, 100, 200)));
    EXPECT_EQ(slices[1]->text, "fillrect 0,25 80,50 c" + std::to_string(Rgb(150, 175, 225)));
    EXPECT_EQ(slices[2]->text, "fillrect 0,50 80,75 c" + std::to_string(Rgb(250, 250, 250)));
    EXPECT_EQ(slices[3]->text, "fillrect 0,75 80,100 c" + std::to_string(Rgb(150, 175, 225)));
    // Across, the edges come from rounding to the nearest pixel: 80 / 3 gives 27 and 160 / 3 gives
    // 53. Taking each edge from the whole width lets the last column end exactly at 80. Only the
    // rectangles are compared here, not the colours.
    r.gradientSteps = 3;
    r.gradientDirection = 1;
    RecordingContext across;
    r.Draw(across);
    auto columns = callsStarting(across, "fillrect");
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0]->text.rfind("fillrect 0,0 27,100 c", 0), 0u); // MulDiv(1, 80, 3) = 27
    EXPECT_EQ(columns[2]->text.rfind("fillrect 53,0 80,100 c", 0), 0u);
    // A single step draws no slices.
    r.gradientSteps = 1;
    RecordingContext none;
    r.Draw(none);
    EXPECT_TRUE(callsStarting(none, "fillrect").empty());
}

// The height alone sets both corner measures: 40 * 0.5 = 20. The width of 100 would have given 50.
TEST(PictureFilledDrawing, RoundedCornersAreTheHeightTimesTheRatio)
{
    CSolRoundRect r({0, 0, 100, 40}, 0.5f, 0x111111, 0x222222, 1);
    r.fillMode = 1; // the fill settings do not change this figure
    r.hatchStyle = 3;
    RecordingContext dc;
    r.Draw(dc);
    EXPECT_TRUE(dc.hasFilled("roundrect 0,0 100,40 20,20", 0x222222));
    EXPECT_EQ(r.cornerSize, (CPoint{20, 20}));
    CHolRoundRect outline({0, 0, 100, 40}, 0.5f, 0x111111, 1);
    RecordingContext o;
    outline.Draw(o);
    EXPECT_TRUE(o.has("roundrect 0,0 100,40 20,20"));
    // The null brush keeps the outline from painting over what lies inside it.
    EXPECT_EQ(o.calls[0].brush.style, BS_NULL);
    // Zero height: corners 0.
    CSolRoundRect flat({0, 0, 100, 0}, 0.5f, 0, 0, 1);
    RecordingContext f;
    flat.Draw(f);
    EXPECT_TRUE(f.has("roundrect 0,0 100,0 0,0"));
}

// The object's state is the index into lineColours, so state 2 draws with the third entry instead
// of the colour given to the constructor. For the sector, quadrants 1 and 4 share one half of the
// ellipse and 2 and 3 the other; the halves differ only in the order of the two corner points that
// bound the pie.
TEST(PictureOutlineDrawing, PenColourFollowsTheStateAndSectorHalfFollowsTheQuadrant)
{
    CHollowRect r({0, 0, 50, 50}, 0x0000FF, 3);
    r.lineColours[2] = 0x00FF00;
    r.state = 2;
    RecordingContext dc;
    r.Draw(dc);
    EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {3, 3}, 0x00FF00}));

    const std::pair<int, std::string> quadrants[] = {
        {1, "pie 0,0 100,50 100,50 0,0"}, {4, "pie 0,0 100,50 100,50 0,0"},
        {2, "pie 0,0 100,50 0,0 100,50"}, {3, "pie 0,0 100,50 0,0 100,50"},
        {0, "pie 0,0 100,50 7,8 9,10"},
    };
    for (const auto& [quadrant, call] : quadrants) {
        CHolSector s({0, 0, 100, 50}, 0, 1);
        // These points are no corners of the rectangle, so the cases show that quadrants 1 to 4
        // replace them and that quadrant 0 passes them on as stored.
        s.arcStart = {7, 8};
        s.arcEnd = {9, 10};
        s.quadrant = quadrant;
        RecordingContext sd;
        s.Draw(sd);
        EXPECT_TRUE(sd.has(call)) << quadrant;
    }
}

// One square of 5 by 5 is inverted outside each corner. For the corner at 10,10 it spans 5 to 10,
// and for the one at 50,40 it runs to 55,45.
TEST(PictureSelection, SelectedShapesInvertTheirHandles)
{
    CSolidRect r({10, 10, 50, 40}, 0, 0, 1);
    r.selected = 1;
    RecordingContext dc;
    r.Draw(dc);
    EXPECT_EQ(callsStarting(dc, "invert").size(), 4u);
    EXPECT_TRUE(dc.has("invert 5,5 10,10"));
    EXPECT_TRUE(dc.has("invert 50,40 55,45"));
}

// --- 3D shapes -------------------------------------------------------------------------------

TEST(PictureSectorDrawing, HorizontalTubeIsBrightestAtTheLightPosition)
{
    // One line is drawn per pixel row, 40 in all. Row y takes the share (40 - |y - 20|) / 40 of
    // backColour, cut to whole numbers: row 0 gets 20/40, row 20 the full colour, and row 39 gets
    // 21/40, where 100 becomes 52. The border and fill colours play no part, and the pen is 2 wide
    // although the line width is 1.
    CSolSector s({0, 0, 100, 40}, 0, 0, 1);
    s.backColour = Rgb(200, 100, 40);
    RecordingContext dc;
    s.Draw(dc);
    ASSERT_EQ(dc.calls.size(), 40u);
    EXPECT_EQ(dc.calls[0].text, "line 0,0 100,0");
    EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {2, 2}, Rgb(100, 50, 20)}));   // shade(20, 40)
    EXPECT_EQ(dc.calls[20].pen.color, Rgb(200, 100, 40));                        // shade(40, 40)
    EXPECT_EQ(dc.calls[39].pen.color, Rgb(105, 52, 21));                          // shade(21, 40)
    EXPECT_EQ(s.drawRect, s.shapeRect);
}

TEST(PictureSectorDrawing, FiguresOfEveryKind)
{
    // The expected number of calls tells how a kind is built up. Kinds 1 to 4 draw arcs with radii
    // from 40 down to 11 around one corner of a square, 30 in all. Kinds 7 and 8 draw ellipses
    // inset by 2 to 19, which makes 18. The others draw one line per row (40) or per column (100).
    // With taper 50 the narrow end is half the size: rows 10 to 29 in kinds 9 and 10, columns 25
    // to 74 in kinds 11 and 12.
    struct Case {
        int kind;
        std::size_t calls;
        std::string first, last;
    };
    // Rectangle 100 wide and 40 high at (0, 0), light 50, taper 50.
    const Case cases[] = {
        {1, 30, "arc -40,0 40,80 40,40 0,0", "arc -11,29 11,51 11,40 0,29"},
        {2, 30, "arc 0,0 80,80 40,0 0,40", "arc 29,29 51,51 40,29 29,40"},
        {3, 30, "arc 0,-40 80,40 5,0 40,40", "arc 29,-11 51,11 34,0 40,11"},
        {4, 30, "arc -40,-40 40,40 0,40 40,0", "arc -11,-11 11,11 0,11 11,0"},
        {6, 100, "line 0,0 0,40", "line 99,0 99,40"},
        {7, 18, "ellipse 2,2 98,38", "ellipse 19,19 81,21"},
        {8, 18, "ellipse 2,3 98,37", "ellipse 19,3 81,37"},
        {9, 40, "line 0,0 100,10", "line 0,39 100,29"},
        {10, 40, "line 0,10 100,0", "line 0,29 100,39"},
        {11, 100, "line 0,0 25,40", "line 99,0 74,40"},
        {12, 100, "line 25,0 0,40", "line 74,0 99,40"},
        {13, 0, "", ""},
    };
    for (const Case& c : cases) {
        CSolSector s({0, 0, 100, 40}, 0, 0, 1);
        // The 3D shape takes its kind from pointKind. A value with no figure, such as 13, draws
        // nothing.
        s.pointKind = c.kind;
        s.backColour = 0xFFFFFF;
        RecordingContext dc;
        s.Draw(dc);
        ASSERT_EQ(dc.calls.size(), c.calls) << c.kind;
        // front and back must not be called on an empty list.
        if (c.calls == 0)
            continue;
        EXPECT_EQ(dc.calls.front().text, c.first) << c.kind;
        EXPECT_EQ(dc.calls.back().text, c.last) << c.kind;
    }
}

// A pasted 3D shape keeps its light position and taper.
TEST(PictureSectorCopy, LightPositionAndTaperAreCopied)
{
    // The light position is held in reserved2, despite that field's name, and the taper in
    // shapePercent. Both values differ from the 50 that a new shape draws with, so a copy that
    // fell back to the defaults would be noticed.
    CSolSector s({0, 0, 100, 40}, 0x111111, 0x222222, 3);
    s.reserved2 = 20;
    s.shapePercent = 80;
    s.pointKind = 9;
    s.quadrant = 2;
    auto copy = s.Clone();
    // The cast to a reference throws if the clone has another class, which fails the test before
    // any field is read.
    auto& c = dynamic_cast<CSolSector&>(*copy);
    EXPECT_EQ(c.LightPosition(), 20);
    EXPECT_EQ(c.shapePercent, 80);
    EXPECT_EQ(c.ShapeKind(), 9);
    EXPECT_EQ(c.quadrant, 2);
    EXPECT_EQ(c.lineWidth, 3);
    EXPECT_EQ(c.borderColour, 0x111111u);
}

// --- texts ---------------------------------------------------------------------------------

TEST(PictureTextDrawing, AcrossWithTheDefaultFontAndTheRectangleFromTheExtent)
{
    // The rectangle passed in is only a starting point: Draw keeps its upper left corner and
    // replaces the size with the measured text, so 5 + 24 = 29 and 6 + 20 = 26.
    CText t({5, 6, 7, 8}, "abcd", 0, 0, 0, DefaultTextFont(), "宋体", 0x0000FF, 0x00FF00);
    t.font.height = 40; // not used without a chosen font
    RecordingContext dc;
    t.Draw(dc);
    EXPECT_EQ(dc.texts(), (std::vector<std::string>{"background transparent", "font Arial h20 e0",
                                                    "text abcd @5,6 h20 c255"}));
    EXPECT_EQ(t.position, (CRect{5, 6, 29, 26})); // 4 x 6 wide, 20 high
    EXPECT_EQ(t.shapeRect, t.position);
    EXPECT_EQ(t.textOrigin, (CPoint{5, 6}));
    EXPECT_EQ(t.lastTextColour, 0x0000FFu);
}

// An escapement of 2700 is 270 degrees in tenths of a degree, which runs the text downward, and
// the face name then gets the @ prefix of vertical fonts. Turned letters extend to the left of
// their origin, so output starts at the right edge, 100 + 30 = 130. The rectangle becomes 30 wide
// and 3 * 6 = 18 high.
TEST(PictureTextDrawing, DownwardWithAChosenFontAndAnOpaqueBackground)
{
    LogFont f = DefaultTextFont();
    f.height = 30;
    f.escapement = 2700;
    CText t({100, 10, 101, 11}, "abc", 0, 0, 1, f, "宋体", 0, 0x00FF00);
    t.transparent = 0;
    RecordingContext dc;
    t.Draw(dc);
    EXPECT_EQ(dc.texts(), (std::vector<std::string>{"background opaque c65280", "font @宋体 h30 e2700",
                                                    "text abc @130,10 h30 c0"}));
    EXPECT_EQ(t.position, (CRect{100, 10, 130, 28})); // text height wide, text length high
    // Without a chosen font the downward text takes "@Arial" of height 20.
    t.fontChosen = 0;
    // The font's own height of 30 is dropped together with its name, but the direction stays.
    RecordingContext d2;
    t.Draw(d2);
    EXPECT_TRUE(d2.has("font @Arial h20 e2700"));
}

// The grab point 10,10 moves to 110,60, so the origin and the rectangle both shift by 100,50. If
// the origin stayed behind, the text would be drawn away from its rectangle.
TEST(PictureText, MovingMovesTheOriginAndHandlesDoNotResize)
{
    CText t({10, 10, 50, 30}, "x", 10, 10, 0, DefaultTextFont(), "Arial", 0, 0);
    t.BeginMove(10, 10);
    t.MoveTo(110, 60);
    EXPECT_EQ(t.textOrigin, (CPoint{110, 60}));
    EXPECT_EQ(t.shapeRect, (CRect{110, 60, 150, 80}));
    // Neither dragging a handle nor turning changes a text's rectangle.
    t.MoveHandleTo(3, 500, 500);
    t.Flip(1);
    EXPECT_EQ(t.shapeRect, (CRect{110, 60, 150, 80}));
}

} // namespace
} // namespace dcs::graphics
