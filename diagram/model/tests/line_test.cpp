// Connection lines: dragging points, removing redundant points, hit tests and bounds.
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_line.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;

namespace {
// Junction flags are given by position from index 0, and a shorter list leaves the remaining
// points unflagged: {0, 0, 1} marks only the third point.
CQvLine line(std::initializer_list<CPoint> points, std::initializer_list<int> junctions = {})
{
    CQvLine l(CRect{});
    l.m_lineNumber = 1;
    for (CPoint p : points)
        l.AppendPoint(p, nullptr);
    int k = 0;
    for (int j : junctions)
        l.SetJunction(k++, j != 0);
    return l;
}

std::vector<CPoint> points(const CQvLine& l)
{
    // m_points can hold spare capacity beyond the used points, so only the first m_pointCount
    // entries are compared.
    return std::vector<CPoint>(l.m_points.begin(), l.m_points.begin() + l.m_pointCount);
}
} // namespace

TEST(DiagramLine, GrowsInStepsOfTen)
{
    CQvLine l(CRect{});
    for (int k = 0; k < 11; ++k)
        l.AppendPoint({k, 0}, nullptr);
    EXPECT_EQ(l.m_pointCount, 11);
    // The eleventh point no longer fits the first ten slots, so capacity goes to 20 while the
    // count is 11.
    EXPECT_EQ(l.m_pointCapacity, 20);
    l.SetJunction(3, true);
    // Insertion is by zero-based index: the old point 2 becomes 3, and the junction set on 3 must
    // be found on 4.
    l.InsertPoint({-1, -1}, 2, nullptr);
    EXPECT_EQ(l.Point(2), (CPoint{-1, -1}));
    EXPECT_FALSE(l.IsJunction(2));
    EXPECT_TRUE(l.IsJunction(4)); // flags move with their points
    // Inserting also widens the bounds: x now runs from -1 to 10 and y from -1 to 0.
    EXPECT_EQ(l.m_rect, (CRect{-1, -1, 10, 0}));
}

// Moving a point drags its neighbours along so that segments stay horizontal or vertical. In the
// inner-point row (20,-20) goes to (25,-25), so the point before takes x 25 and the point after
// takes y -25. A two-point line has no corner to adjust and gains a third point. For a last point,
// the corner before it normally continues the preceding vertical segment, but a junction there
// turns the corner the other way.
TEST(DiagramLine, DraggingKeepsSegmentsOrthogonal)
{
    struct Case {
        const char* what;
        CQvLine before;
        // Handles count from 1, so handle 3 is the point at index 2.
        int handle;
        CPoint to;
        std::vector<CPoint> after;
    } cases[] = {
        {"first point right of the third", line({{0, 0}, {0, -20}, {40, -20}}), 1, {60, 10},
         {{60, 10}, {60, -20}, {40, -20}}},
        {"first point left of the third", line({{0, 0}, {0, -20}, {40, -20}}), 1, {10, 10},
         {{10, 10}, {40, 10}, {40, -20}}},
        {"last point of three", line({{0, 0}, {20, 0}, {20, -30}}), 3, {50, -40},
         {{0, 0}, {50, 0}, {50, -40}}},
        {"last point, vertical segment before", line({{0, 0}, {10, 0}, {10, -20}, {30, -20}, {30, -40}}), 5,
         {50, -60}, {{0, 0}, {10, 0}, {10, -20}, {10, -60}, {50, -60}}},
        {"last point, junction before", line({{0, 0}, {10, 0}, {10, -20}, {30, -20}, {30, -40}}, {0, 0, 1}), 5,
         {50, -60}, {{0, 0}, {10, 0}, {10, -20}, {50, -20}, {50, -60}}},
        {"inner point", line({{0, 0}, {20, 0}, {20, -20}, {40, -20}, {40, -40}}), 3, {25, -25},
         {{0, 0}, {25, 0}, {25, -25}, {40, -25}, {40, -40}}},
        {"two-point line, first point", line({{0, 0}, {40, 0}}), 1, {10, 20},
         {{10, 20}, {40, 20}, {40, 0}}},
        {"two-point line, last point", line({{0, 0}, {40, 0}}), 2, {50, -30},
         {{0, 0}, {50, 0}, {50, -30}}},
    };
    for (Case& c : cases) {
        c.before.MoveHandleTo(c.handle, c.to, nullptr);
        // The row's text is printed on failure, and EXPECT lets the remaining rows still run.
        EXPECT_EQ(points(c.before), c.after) << c.what;
    }
}

TEST(DiagramLine, FreeDragMovesOnePoint)
{
    CQvLine l = line({{0, 0}, {20, 0}, {20, -20}});
    // With this flag the neighbours stay put, so slanted segments such as (0,0) to (25,5) are
    // allowed.
    l.m_freeDrag = 1;
    l.MoveHandleTo(2, {25, 5}, nullptr);
    EXPECT_EQ(points(l), (std::vector<CPoint>{{0, 0}, {25, 5}, {20, -20}}));
    l.MoveHandleTo(9, {1, 1}, nullptr); // no such point
    EXPECT_EQ(l.m_pointCount, 3);
}

TEST(DiagramLine, CollinearPointsGoButJunctionsStay)
{
    CQvLine plain = line({{0, 0}, {10, 0}, {20, 0}, {20, -10}, {20, -20}, {30, -20}});
    plain.RemoveCollinearPoints();
    // (10,0) and (20,-10) lie inside straight runs and go; the corners and both ends stay.
    EXPECT_EQ(points(plain), (std::vector<CPoint>{{0, 0}, {20, 0}, {20, -20}, {30, -20}}));

    // The middle point is just as redundant here, but its junction flag keeps it.
    CQvLine withJunction = line({{0, 0}, {10, 0}, {20, 0}}, {0, 1, 0});
    withJunction.RemoveCollinearPoints();
    EXPECT_EQ(withJunction.m_pointCount, 3);
    EXPECT_TRUE(withJunction.IsJunction(1));
}

// The result is the one-based number of the segment hit, or 0 for a miss.
TEST(DiagramLine, HitTestsBySegment)
{
    CQvLine l = line({{0, 0}, {100, 0}, {100, -50}});
    // This rectangle lies just off y = 0 and still counts, so the test has some tolerance; at y 20
    // it misses.
    EXPECT_EQ(l.Intersects(CRect{50, 1, 51, 2}), 1);
    EXPECT_EQ(l.Intersects(CRect{100, -30, 101, -29}), 2);
    // Inside the line's bounding box but far from both segments, so the bounds alone do not
    // decide.
    EXPECT_EQ(l.Intersects(CRect{50, -30, 51, -29}), 0);
    EXPECT_EQ(l.Intersects(CRect{50, 20, 51, 21}), 0);
    EXPECT_EQ(l.Intersects(CRect{-50, 50, 200, -100}), 1); // a rectangle around everything
}

TEST(DiagramLine, BoundsAndMoving)
{
    CQvLine l = line({{10, 0}, {10, -20}, {40, -20}});
    // Left is 10, so the empty rectangle given to the constructor does not pull the bounds to the
    // origin.
    EXPECT_EQ(l.m_rect, (CRect{10, -20, 40, 0})); // top is the smaller y for a line
    EXPECT_EQ(l.RecalcBounds(nullptr), 0);
    // The points shift by the difference of the top left corners: from (10,-20) to (15,-10) is
    // (5,10), which takes (10,0) to (15,10).
    l.MoveTo(CRect{15, -10, 45, 10}, nullptr);
    EXPECT_EQ(points(l), (std::vector<CPoint>{{15, 10}, {15, -10}, {45, -10}}));
    EXPECT_EQ(l.GetHandleCount(), 3);
    EXPECT_EQ(l.GetHandle(3), (CPoint{45, -10}));
}

TEST(DiagramLine, SnapsOnlyToAFreeLastPoint)
{
    CQvLine l = line({{0, 0}, {20, 0}, {20, -20}});
    CPoint near{22, -17};
    EXPECT_EQ(l.FindPinNear(near), 2);
    // The argument is passed by reference and is moved onto the exact end point.
    EXPECT_EQ(near, (CPoint{20, -20}));
    // Four units away in x is too far, whereas 2 in x and 3 in y was close enough.
    CPoint far{24, -20};
    EXPECT_EQ(l.FindPinNear(far), 0);
    l.m_toBlock = 5; // attached
    CPoint again{22, -17};
    EXPECT_EQ(l.FindPinNear(again), 0);
    l.m_startsAtOutput = 0; // the last point now reaches an output; the source is still free
    EXPECT_EQ(l.FindPinNear(again), 2);
}

TEST(DiagramLine, CloneCopiesPointsAndJoinsTheDocument)
{
    CDovoDoc doc;
    CQvLine l = line({{0, 0}, {20, 0}, {20, -20}}, {0, 1});
    // Clone also adds the copy to the given document, which the object count and change flag below
    // confirm.
    auto copy = std::dynamic_pointer_cast<CQvLine>(l.Clone(&doc));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(points(*copy), points(l));
    EXPECT_TRUE(copy->IsJunction(1));
    ASSERT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(copy->m_document, &doc);
    EXPECT_EQ(doc.m_changed, 1);
}
