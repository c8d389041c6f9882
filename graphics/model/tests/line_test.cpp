// The straight line: ordering of its end points, its rectangle, hit tests, turning, drawing and
// copying.
#include "graphics/model/line.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

// Follows a straight line through creation, hit tests, handle moves, turning, drawing and copying.
// A line keeps start, end, a direction and the rectangle position, and these must agree after each
// edit. Direction is 0 for horizontal, 1 for vertical, 2 for falling to the right and 3 for
// rising; it is needed because a rectangle alone cannot tell the two diagonals apart. Flat and
// upright lines get a rectangle 6 thick, 3 to each side.
TEST(PictureLine, EndPointsAreOrderedAndGiveTheRectangle)
{
    struct Case {
        CPoint a, b;
        int direction;
        CPoint start, end;
        CRect position;
    };
    // A new line starts at its left point, or at the top one when vertical, whichever order the
    // points are given in. The last two cases are one rising line drawn from either end.
    const Case cases[] = {
        {{100, 50}, {20, 50}, 0, {20, 50}, {100, 50}, {20, 47, 100, 53}},
        {{30, 90}, {30, 10}, 1, {30, 10}, {30, 90}, {27, 10, 33, 90}},
        {{60, 80}, {10, 20}, 2, {10, 20}, {60, 80}, {10, 20, 60, 80}},
        {{10, 80}, {60, 20}, 3, {10, 80}, {60, 20}, {10, 20, 60, 80}},
        {{60, 20}, {10, 80}, 3, {10, 80}, {60, 20}, {10, 20, 60, 80}},
    };
    for (const Case& c : cases) {
        CLine l(c.a.x, c.a.y, c.b.x, c.b.y, 0xFF, 2);
        EXPECT_EQ(l.direction, c.direction);
        EXPECT_EQ(l.start, c.start);
        EXPECT_EQ(l.end, c.end);
        EXPECT_EQ(l.position, c.position);
        // Working the end points out again from the stored state must change nothing.
        l.UpdateEndPoints();
        EXPECT_EQ(l.start, c.start);
        EXPECT_EQ(l.end, c.end);
    }
}

TEST(PictureLine, CreationTakesColourWidthAndBinding)
{
    CLine l(0, 0, 10, 0, 0x123456, 3);
    // Only the first state colour takes the given colour and the others stay 0, while the range
    // colours take it as well.
    EXPECT_EQ(l.lineColours, (std::array<Color, 3>{0x123456, 0, 0}));
    EXPECT_EQ(l.rangeColours[4], 0x123456u);
    EXPECT_EQ(l.lineWidth, 3);
    EXPECT_EQ(l.pointName, "AI_001");
    EXPECT_EQ(l.station, 1);
    EXPECT_EQ(l.GetHandleCount(), 2);
}

TEST(PictureLine, HitTests)
{
    struct Case {
        CPoint a, b;
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        // A nearly horizontal line: its rectangle is grown to height 8 for the test only.
        {{0, 0}, {100, 2}, 50, 4, true},
        // A falling diagonal of slope 0.75: distance 2.4 hits, 3.2 does not.
        {{0, 0}, {80, 60}, 40, 33, true},
        {{0, 0}, {80, 60}, 40, 34, false},
        // A vertical line: its rectangle grown by 3, right and bottom edges left out.
        {{30, 10}, {30, 90}, 27, 50, true},
        {{30, 10}, {30, 90}, 33, 50, false},
        {{30, 10}, {30, 90}, 30, 93, false},
        // Horizontal: a distance below 3.
        {{20, 50}, {100, 50}, 60, 48, true},
        {{20, 50}, {100, 50}, 60, 47, false},
        {{20, 50}, {100, 50}, 60, 52, true},
    };
    for (const Case& c : cases) {
        CLine l(c.a.x, c.a.y, c.b.x, c.b.y, 0, 1);
        // The rectangle is kept for comparison because a hit test may widen it only for its own
        // use.
        const CRect stored = l.position;
        EXPECT_EQ(l.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(l.position, stored);
    }
}

TEST(PictureLine, HandleRectanglesByDirection)
{
    // On a flat line the handles lie inside its ends, 6 wide: 20 to 26 and 94 to 100.
    CLine h(20, 50, 100, 50, 0, 1);
    EXPECT_EQ(h.GetHandleRect(1), (CRect{20, 47, 26, 53}));
    EXPECT_EQ(h.GetHandleRect(2), (CRect{94, 47, 100, 53}));
    CLine rising(10, 80, 60, 20, 0, 1);
    // On a diagonal a handle reaches 3 outwards and 6 inwards from the end point: (10, 80) gives 7
    // to 16 across and 74 to 83 down.
    EXPECT_EQ(rising.GetHandleRect(1), (CRect{7, 74, 16, 83}));
    EXPECT_EQ(rising.GetHandleRect(2), (CRect{54, 17, 63, 26}));
    EXPECT_EQ(rising.HitTestHandle(10, 80), 1);
    EXPECT_EQ(rising.GetHandleCursor(1), 211);
    EXPECT_EQ(rising.GetHandleCursor(2), 148);
}

TEST(PictureLine, MovingAHandleReordersTheLine)
{
    CLine l(20, 50, 100, 50, 0, 1);
    // The dragged end becomes the start, so the handle number held during a drag may name the
    // other end afterwards.
    l.MoveHandleTo(2, 0, 50); // the end moved left of the start
    EXPECT_EQ(l.start, (CPoint{0, 50}));
    EXPECT_EQ(l.end, (CPoint{20, 50}));
    EXPECT_EQ(l.position, (CRect{0, 47, 20, 53}));
}

TEST(PictureLine, TurningAndMirroring)
{
    CLine h(20, 50, 100, 50, 0, 1);
    // The line turns about its centre (60, 50); half its length is 40, so it runs from 10 to 90.
    h.Flip(1);
    EXPECT_EQ(h.direction, 1);
    EXPECT_EQ(h.start, (CPoint{60, 10}));
    EXPECT_EQ(h.end, (CPoint{60, 90}));
    EXPECT_EQ(h.position, (CRect{57, 10, 63, 90}));

    CLine falling(0, 0, 40, 20, 0, 1);
    falling.Flip(0); // kinds 0 and 1 alike
    EXPECT_EQ(falling.direction, 3);
    EXPECT_EQ(falling.position, (CRect{10, -10, 30, 30}));

    CLine mirrored(0, 0, 40, 20, 0, 1);
    // Mirroring leaves the start at the right-hand point (40, 0), unlike a newly made rising line,
    // which starts on the left.
    mirrored.Flip(2);
    EXPECT_EQ(mirrored.direction, 3);
    EXPECT_EQ(mirrored.start, (CPoint{40, 0}));
    EXPECT_EQ(mirrored.end, (CPoint{0, 20}));
    EXPECT_EQ(mirrored.position, (CRect{0, 0, 40, 20}));
    mirrored.Flip(3);
    EXPECT_EQ(mirrored.direction, 2);
    EXPECT_EQ(mirrored.start, (CPoint{0, 0}));

    CLine flat(20, 50, 100, 50, 0, 1);
    flat.Flip(2);
    EXPECT_EQ(flat.direction, 0);
    EXPECT_EQ(flat.start, (CPoint{20, 50}));
}

TEST(PictureLine, DrawingUsesTheStateColourAndDashPatternsDrawWidth1)
{
    CLine l(20, 50, 100, 50, 0x0000FF, 4);
    l.lineColours[1] = 0x00FF00;
    l.state = 1;
    // State 1 selects the second colour, which is why the pen is green and not the red given at
    // creation.
    RecordingContext dc;
    l.Draw(dc);
    ASSERT_TRUE(dc.has("line 20,50 100,50"));
    EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {4, 4}, 0x00FF00}));

    l.dashed = 1;
    const int styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    // The width stays 4 in the line, but the dashed pens are made 1 wide, since GDI draws these
    // styles only at that width.
    for (int kind = 0; kind < 4; ++kind) {
        l.dashKind = kind;
        RecordingContext dashed;
        l.Draw(dashed);
        EXPECT_EQ(dashed.calls[0].pen, (LogPen{styles[kind], {1, 1}, 0x00FF00}));
    }
    l.selected = 1;
    RecordingContext selected;
    l.Draw(selected);
    EXPECT_TRUE(selected.has("invert 20,47 26,53"));
    EXPECT_TRUE(selected.has("invert 94,47 100,53"));
}

TEST(PictureLine, UpdateFromRectKeepsTheSlope)
{
    CLine rising(10, 80, 60, 20, 0, 1);
    // The new rectangle is set without the end points. Direction 3 then puts the start at its
    // bottom left, (0, 50), and the end at its top right.
    rising.position = {0, 0, 100, 50};
    rising.UpdateFromRect();
    EXPECT_EQ(rising.start, (CPoint{0, 50}));
    EXPECT_EQ(rising.end, (CPoint{100, 0}));
}

// A pasted line is the same line: its links come along with its geometry and binding.
TEST(PictureLine, CopyTakesGeometryBindingAndLinks)
{
    CLine l(10, 80, 60, 20, 0xFF, 2);
    l.dashed = 1;
    l.dashKind = 3;
    l.colourLinkOn = 1;
    l.blink = 1;
    l.index = 7;
    l.selected = 1;
    l.pointName = "AI_9";
    // Clone copies even index and selected, so giving the copy a new state is left to the caller.
    auto copy = l.Clone();
    auto& c = dynamic_cast<CLine&>(*copy);
    EXPECT_EQ(c.start, l.start);
    EXPECT_EQ(c.end, l.end);
    EXPECT_EQ(c.direction, 3);
    EXPECT_EQ(c.dashKind, 3);
    EXPECT_EQ(c.pointName, "AI_9");
    EXPECT_EQ(c.colourLinkOn, 1);
    EXPECT_EQ(c.blink, 1);
    EXPECT_EQ(c.index, 7);
    EXPECT_EQ(c.selected, 1) << "the paste itself unselects it";
}

} // namespace
} // namespace dcs::graphics
