// CSolPolygon: record, vertex geometry and drawing.
#include "graphics/model/sol_polygon.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"
#include "graphics/model/regions.h"

#include <algorithm>

namespace dcs::graphics {

// Keeps a filled polygon as vertex fractions of its rectangle and turns them into pixel positions
// whenever it is hit-tested, dragged or painted. Handles are the vertices themselves, numbered
// from 1, so the handle methods all go through vertexCount. Edits that change the rectangle copy
// it to `position` afterwards.
DCS_IMPLEMENT_SERIAL(CSolPolygon, &CDraw::classCRuntime, 1)

CSolPolygon::CSolPolygon() = default;

// The count is clamped to the table size, since later loops and lookups use it as their bound.
CSolPolygon::CSolPolygon(const CRect& rect, const VertexArray& v, int count, Color border, Color fill, int width)
    : FilledShape(rect, border, fill, width), vertexCount(std::clamp(count, 0, kMaxVertices)), vertices(v)
{
}

void CSolPolygon::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeMarkedInt(ar, lineWidth, kStateTableMarker, markers.stateTable);
    // Remembers where the count begins for the check below. With the newest-layout marker the
    // count itself lies 4 bytes further on: a field at 200 has its count at 204.
    const std::size_t countAt = ar.offset();
    ExchangeMarkedInt(ar, vertexCount, kNewestLayoutMarker, markers.newestLayout);
    // Must precede the vertex exchange, which takes this count.
    CheckLoadedCount(ar, vertexCount, 0, kMaxVertices, "vertex count", markers.newestLayout ? countAt + 4 : countAt);
    ExchangeRangeCounts(ar);
    ar.ExchangeAll(hideCondition, hatchStyle);
    ExchangeColour(ar, borderColour);
    ExchangeColour(ar, fillColour);
    ExchangeHeadStrings(ar);
    ar.ExchangeAll(hideThreshold, borderRangeOn, fillRangeOn, hideOn, fillMode);
    ExchangeVertices(ar, vertices, vertexCount);
    // Always five ranges each, whatever the counts say.
    ExchangeRanges(ar, borderRanges, kRangeTableSize, true);
    ExchangeRanges(ar, fillRanges, kRangeTableSize, true);
    ExchangeTail(ar, nullptr, nullptr);
    if (markers.stateTable)
        ExchangeStateTable(ar, stateTable,
                           markers.newestLayout ? StateTableLayout::Newest : StateTableLayout::Earlier);
}

int CSolPolygon::GetHandleCount() { return vertexCount; }

CPoint CSolPolygon::GetHandle(int n)
{
    // Handle 1 is vertices[0]. A number outside the table yields the point (n, n) instead of
    // reading past the array.
    if (n < 1 || n > std::min(vertexCount, kMaxVertices))
        return {n, n};
    const VertexFraction& f = vertices[static_cast<std::size_t>(n - 1)];
    return FractionPoint(shapeRect, f.x, f.y);
}

CRect CSolPolygon::GetHandleRect(int n)
{
    CPoint p = GetHandle(n);
    return {p.x - 4, p.y - 4, p.x + 4, p.y + 4};
}

int CSolPolygon::GetHandleCursor(int) { return kCursorSizeNWSE; }

int CSolPolygon::HitTestHandle(int x, int y)
{
    int count = GetHandleCount();
    // Where squares overlap, the lowest vertex number wins, and a vertex is preferred to the
    // interior.
    for (int n = 1; n <= count; ++n)
        if (StrictlyInside(GetHandleRect(n), x, y))
            return n;
    return StrictlyInside(shapeRect, x, y) ? 0 : -1;
}

void CSolPolygon::MoveHandleTo(int n, int x, int y)
{
    // `position` follows only when MoveVertex reports success.
    if (MoveVertex(vertices, vertexCount, shapeRect, n, x, y))
        position = shapeRect;
}

bool CSolPolygon::HitTest(int x, int y)
{
    int count = GetHandleCount();
    for (int n = 1; n <= count; ++n)
        if (StrictlyInside(GetHandleRect(n), x, y))
            return true;
    // Tests a block of 2 x 2 pixels, as right and bottom are exclusive: a click at (10, 10) checks
    // columns and rows 9 and 10.
    return RectMeetsPolygon(VertexPositions(vertices, vertexCount, shapeRect), {x - 1, y - 1, x + 1, y + 1});
}

void CSolPolygon::Flip(int kind)
{
    // A quarter turn yields a new rectangle, which `position` must match; the mirrors rearrange
    // the vertices and leave the rectangle alone.
    if (kind == 0 || kind == 1) {
        shapeRect = TurnVertices(vertices, vertexCount, shapeRect, kind);
        position = shapeRect;
    } else {
        MirrorVertices(vertices, vertexCount, kind);
    }
}

void CSolPolygon::DrawHandleDrag(DrawContext& dc, int x, int y, int n)
{
    std::vector<CPoint> p = VertexPositions(vertices, vertexCount, shapeRect);
    if (n < 1 || n > static_cast<int>(p.size()) || p[static_cast<std::size_t>(n - 1)] == CPoint{x, y})
        return;
    // Changes a local copy, so the feedback leaves the stored vertices untouched until
    // MoveHandleTo is called.
    p[static_cast<std::size_t>(n - 1)] = {x, y};
    dc.Save();
    dc.SetPen(DottedPen());
    dc.SetNullBrush();
    dc.Polygon(p);
    dc.Restore();
}

void CSolPolygon::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetPen(BorderPen());
    dc.SetBrush(LogBrush{BS_SOLID, fillColour, 0});
    dc.Polygon(VertexPositions(vertices, vertexCount, shapeRect));
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
