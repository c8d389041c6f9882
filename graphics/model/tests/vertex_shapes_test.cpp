// Polylines and polygons: vertices held as fractions of the rectangle, vertex handles and hit
// tests, moving a vertex, turning and mirroring, and 40-vertex figures through save, load and
// paste.
#include "graphics/model/fold_line.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/object_list.h"
#include "graphics/model/sol_polygon.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

// Checks three shapes that store vertices as fractions of their rectangle, so a pixel position is
// the rectangle's left or top plus the fraction times its width or height. The tests build a shape
// from a rectangle, a vertex table and a count, act on it, and compare pixel positions, handles or
// recorded drawing calls with expected ones. The table helper zero-fills unused slots, so the
// count passed beside it decides which entries are vertices. The last test runs full-size figures
// through storing, loading and cloning and expects the fractions back unchanged.
VertexArray table(std::initializer_list<VertexFraction> v)
{
    VertexArray a{};
    std::copy(v.begin(), v.end(), a.begin());
    return a;
}

std::vector<CPoint> positions(CFoldLine& l) { return VertexPositions(l.vertices, l.vertexCount, l.shapeRect); }

TEST(PictureFoldLine, HitWithin3PixelsOfASegmentNot4)
{
    CFoldLine l({0, 0, 100, 100}, table({{0, 0}, {1, 0}, {1, 1}}), 3, 0, 1);
    EXPECT_TRUE(l.HitTest(50, -3));
    EXPECT_FALSE(l.HitTest(50, -4));
    EXPECT_TRUE(l.HitTest(97, 50)); // beside the vertical segment
    // The centre is 50 pixels from both segments but exactly on the line from the last vertex back
    // to the first, so this also shows that the figure is not closed.
    EXPECT_FALSE(l.HitTest(50, 50));
    CFoldLine slope({0, 0, 80, 60}, table({{0, 0}, {1, 1}}), 2, 0, 1);
    // Distance is measured at right angles to the segment. The line passes (40, 30), so the point
    // is 4 pixels below it, and 4 * 80 / 100 = 3.2. One pixel lower gives 5 * 0.8 = 4.0, which
    // misses.
    EXPECT_TRUE(slope.HitTest(40, 34));  // 3.2 from the segment
    EXPECT_FALSE(slope.HitTest(40, 35)); // 4.0
}

TEST(PictureFoldLine, HandleTestGivesTheVertexZeroOnASegmentAndMinusOneElsewhere)
{
    CFoldLine l({0, 0, 100, 100}, table({{0, 0}, {1, 0}, {1, 1}}), 3, 0, 1);
    // Handles are numbered from 1 in vertex order, which leaves 0 free for a hit on a segment and
    // -1 for a miss.
    EXPECT_EQ(l.HitTestHandle(101, 1), 2);
    EXPECT_EQ(l.HitTestHandle(50, 1), 0);
    EXPECT_EQ(l.HitTestHandle(100, 60), 0);
    EXPECT_EQ(l.HitTestHandle(500, 500), -1);
    EXPECT_EQ(l.HitTestHandle(50, 50), -1);
    EXPECT_EQ(l.GetHandleCount(), 3);
    EXPECT_EQ(l.GetHandleRect(3), (CRect{96, 96, 104, 104}));
    EXPECT_EQ(l.GetHandleCursor(1), 211);
}

TEST(PictureFoldLine, MovingAndResizingTheRectangleMovesAndScalesTheVertices)
{
    CFoldLine l({0, 0, 100, 100}, table({{0, 0}, {0.25f, 0.5f}, {1, 1}}), 3, 0, 1);
    const VertexArray before = l.vertices;
    l.BeginMove(0, 0);
    l.MoveBy(10, 20);
    EXPECT_EQ(positions(l), (std::vector<CPoint>{{10, 20}, {35, 70}, {110, 120}}));
    // A move changes the rectangle and must leave the fractions identical, otherwise repeated
    // moves could make the figure drift.
    EXPECT_EQ(l.vertices, before);
    l.position = {0, 0, 200, 50};
    // UpdateFromRect carries the new position over to the vertices: 0.25 * 200 = 50 and 0.5 * 50 =
    // 25.
    l.UpdateFromRect();
    EXPECT_EQ(positions(l), (std::vector<CPoint>{{0, 0}, {50, 25}, {200, 50}}));
}

TEST(PictureFoldLine, MovingAVertexRefitsTheRectangle)
{
    CFoldLine l({0, 0, 100, 100}, table({{0, 0}, {1, 0}, {1, 1}}), 3, 0, 1);
    l.MoveHandleTo(3, 100, 100); // where it is: nothing changes
    EXPECT_EQ(l.shapeRect, (CRect{0, 0, 100, 100}));
    l.MoveHandleTo(3, 150, 50);
    EXPECT_EQ(l.shapeRect, (CRect{0, 0, 150, 50}));
    EXPECT_EQ(l.position, l.shapeRect);
    // The refit recomputes the fractions of vertices that did not move so that they keep their
    // pixels: vertex 2 stays at x = 100, now 100/150 of the width instead of 1.
    EXPECT_EQ(positions(l), (std::vector<CPoint>{{0, 0}, {100, 0}, {150, 50}}));
    // All vertices on one horizontal line: the fractions of the empty axis become 0.
    l.MoveHandleTo(3, 150, 0);
    EXPECT_EQ(l.shapeRect, (CRect{0, 0, 150, 0}));
    EXPECT_EQ(positions(l), (std::vector<CPoint>{{0, 0}, {100, 0}, {150, 0}}));
}

TEST(PictureFoldLine, QuarterTurnsAndMirrorsTwiceRestore)
{
    CFoldLine l({0, 0, 100, 50}, table({{0, 0}, {1, 0}, {1, 1}}), 3, 0, 1);
    l.Flip(1);
    // The turn is about the centre (50, 25) and takes an offset (dx, dy) to (-dy, dx). Vertex 1 at
    // offset (-50, -25) goes to (25, -50), which is (75, -25).
    EXPECT_EQ(positions(l), (std::vector<CPoint>{{75, -25}, {75, 75}, {25, 75}}));
    EXPECT_EQ(l.shapeRect, (CRect{25, -25, 75, 75}));
    l.Flip(0);
    EXPECT_EQ(positions(l), (std::vector<CPoint>{{0, 0}, {100, 0}, {100, 50}}));

    // Fractions as the view computes them from clicked points.
    CFoldLine m({3, 7, 97, 91}, {}, 3, 0, 1);
    // These points give fractions such as 5/84 that a float cannot hold exactly, so the mirrors
    // below must also survive rounding.
    m.shapeRect = FitVertices(m.vertices, {{3, 7}, {50, 91}, {97, 12}});
    const std::vector<CPoint> start = positions(m);
    for (int kind : {2, 3}) {
        m.Flip(kind);
        // Without this check, a Flip that did nothing would pass the restore test.
        EXPECT_NE(positions(m), start);
        m.Flip(kind);
        EXPECT_EQ(positions(m), start) << kind;
    }
}

TEST(PictureFoldLine, DrawingAndVertexDragFeedback)
{
    CFoldLine l({0, 0, 100, 100}, table({{0, 0}, {1, 0}, {1, 1}}), 3, 0x0000FF, 3);
    l.backColour = 0xFFFFFF;
    RecordingContext dc;
    l.Draw(dc);
    ASSERT_EQ(dc.texts(), (std::vector<std::string>{"polyline 0,0 100,0 100,100"}));
    EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {3, 3}, 0x0000FF}));
    RecordingContext drag;
    l.DrawHandleDrag(drag, 120, 10, 2);
    ASSERT_EQ(drag.texts(), (std::vector<std::string>{"polyline 0,0 100,0 100,100", "polyline 0,0 120,10 100,100"}));
    // The old outline is drawn first in the background colour, then the new one in colour 0, so
    // the order of the two calls matters.
    EXPECT_EQ(drag.calls[0].pen, (LogPen{PS_DOT, {1, 1}, 0xFFFFFF}));
    EXPECT_EQ(drag.calls[1].pen, (LogPen{PS_DOT, {1, 1}, 0}));
    // Feedback leaves the stored vertices alone; handle 2 is index 1 here.
    EXPECT_EQ(positions(l)[1], (CPoint{100, 0}));
}

TEST(PictureSolPolygon, HandlesHitTestsAndDrawing)
{
    // A triangle: the lower left half of its rectangle.
    CSolPolygon p({0, 0, 100, 100}, table({{0, 0}, {1, 1}, {0, 1}}), 3, 0x111111, 0x222222, 2);
    EXPECT_EQ(p.HitTestHandle(101, 99), 2);
    // The point is inside the rectangle but above the triangle's diagonal: the handle test still
    // answers 0, while HitTest below rejects it.
    EXPECT_EQ(p.HitTestHandle(80, 20), 0);
    EXPECT_EQ(p.HitTestHandle(200, 20), -1);
    EXPECT_TRUE(p.HitTest(20, 80));
    EXPECT_FALSE(p.HitTest(80, 20));
    EXPECT_TRUE(p.HitTest(102, 102)); // in the handle square of vertex 2
    RecordingContext dc;
    p.Draw(dc);
    ASSERT_TRUE(dc.hasFilled("polygon 0,0 100,100 0,100", 0x222222));
    EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {2, 2}, 0x111111}));
    p.MoveHandleTo(2, 100, 100);
    EXPECT_EQ(p.shapeRect, (CRect{0, 0, 100, 100}));
    p.MoveHandleTo(2, 200, 50);
    // The height stays 100 because vertex 3 is still at y = 100; vertex 2 now sets just the right
    // edge.
    EXPECT_EQ(p.shapeRect, (CRect{0, 0, 200, 100}));
}

TEST(PictureHolPolygon, CornerHandlesScaleTheVertices)
{
    CHolPolygon p({0, 0, 100, 100}, table({{0, 0}, {0.5f, 1}, {1, 0}}), 3, 0, 1);
    // Four handles for three vertices: they sit on the rectangle's corners, so dragging one scales
    // the whole figure. Corner 3 at (200, 50) puts the middle vertex at 0.5 * 200 = 100 and 1 * 50
    // = 50.
    EXPECT_EQ(p.GetHandleCount(), 4);
    p.MoveHandleTo(3, 200, 50);
    RecordingContext dc;
    p.Draw(dc);
    EXPECT_TRUE(dc.has("polygon 0,0 100,50 200,0"));
    EXPECT_EQ(dc.calls[0].brush.style, BS_NULL);
}

VertexArray fortyVertices()
{
    VertexArray v{};
    // Since 7 and 40 share no factor, the y numerators run through 0 to 39 without repeating, for
    // example k = 6 gives 42 % 40 = 2. Dividing by 39 and 41 yields mostly inexact floats, so a
    // conversion through rounded pixels or text would show up.
    for (int k = 0; k < 40; ++k)
        v[static_cast<std::size_t>(k)] = {static_cast<float>(k) / 39.0f, static_cast<float>((k * 7) % 40) / 41.0f};
    return v;
}

TEST(PictureVertexShapes, FortyVerticesSurviveSaveLoadAndPasteExactly)
{
    DrawObjectList objects{
        std::make_shared<CSolPolygon>(CRect{10, 10, 410, 210}, fortyVertices(), 40, 1, 2, 1),
        std::make_shared<CHolPolygon>(CRect{10, 10, 410, 210}, fortyVertices(), 40, 1, 1),
        std::make_shared<CFoldLine>(CRect{10, 10, 410, 210}, fortyVertices(), 40, 1, 1),
    };
    const Bytes bytes = StoreDrawList(objects);
    DrawObjectList loaded = LoadDrawList(bytes, graphicClassRegistry(), "pasted");
    ASSERT_EQ(loaded.size(), 3u);
    // Storing again must reproduce the same bytes, which also covers stored fields that the vertex
    // checks below do not look at.
    EXPECT_EQ(StoreDrawList(loaded), bytes);
    auto check = [](const CDraw& o, const char* what) {
        const VertexArray expected = fortyVertices();
        if (auto* s = dynamic_cast<const CSolPolygon*>(&o)) {
            EXPECT_EQ(s->vertexCount, 40) << what;
            EXPECT_EQ(s->vertices, expected) << what;
        } else if (auto* h = dynamic_cast<const CHolPolygon*>(&o)) {
            EXPECT_EQ(h->vertexCount, 40) << what;
            EXPECT_EQ(h->vertices, expected) << what;
        } else if (auto* f = dynamic_cast<const CFoldLine*>(&o)) {
            EXPECT_EQ(f->vertexCount, 40) << what;
            EXPECT_EQ(f->vertices, expected) << what;
        }
    };
    for (const auto& o : loaded) {
        check(*o, "loaded");
        std::unique_ptr<CDraw> pasted = o->Clone();
        pasted->OffsetForPaste();
        check(*pasted, "pasted");
        // The paste offset depends on the class: 100 pixels in x for the hollow polygon, 30 for
        // the other two.
        EXPECT_EQ(pasted->GetHandle(1).x, o->GetHandle(1).x + (o->GetRuntimeClass() == DCS_RUNTIME_CLASS(CHolPolygon) ? 100 : 30));
        pasted.reset(); // deleting the copy leaves the original
        check(*o, "original");
    }
}

} // namespace
} // namespace dcs::graphics
