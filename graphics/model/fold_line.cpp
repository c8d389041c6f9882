// CFoldLine: record, vertex geometry and drawing of the polyline.
#include "graphics/model/fold_line.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"
#include "graphics/model/regions.h"

#include <algorithm>
#include <cmath>

namespace dcs::graphics {

DCS_IMPLEMENT_SERIAL(CFoldLine, &CDraw::classCRuntime, 1)

CFoldLine::CFoldLine() : RectShape(30, true) {}

CFoldLine::CFoldLine(const CRect& rect, const VertexArray& v, int count, Color colour, int width)
    : RectShape(30, true), vertices(v), vertexCount(std::clamp(count, 0, kMaxVertices)), lineWidth(width),
      lineColour(colour), moveOrigin(rect)
{
    shapeRect = rect;
    position = rect;
    rangeColours.fill(colour);
    station = 1;
    pointKind = 0;
    pointNumber = 0;
    pointName = "AI_001";
}

void CFoldLine::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ar.ExchangeAll(lineWidth, hideCondition);
    ExchangeColour(ar, lineColour);
    ExchangeCount(ar, vertexCount, 0, kMaxVertices, "vertex count");
    ar.ExchangeAll(colourLinkOn, hideOn, firstString, secondString, hideThreshold, linkKind);
    ExchangeColour(ar, stateColour0);
    ExchangeColour(ar, stateColour1);
    ar.ExchangeAll(hideState, moveOn, moveHigh, moveLow, moveDistance, moveDirection);
    ExchangeRawRect(ar, moveOrigin);
    ExchangeVertices(ar, vertices, vertexCount);
    for (std::size_t i = 0; i < 5; ++i) {
        ExchangeColour(ar, rangeColours[i]);
        ar.ExchangeAll(rangeValues[i], colourIndices[i]);
    }
    ar.ExchangeAll(stateColourOn, blinkCondition, blinkState, stateColourIndices[0], stateColourIndices[1],
                   blinkThreshold);
}

int CFoldLine::GetHandleCount() { return vertexCount; }

CPoint CFoldLine::GetHandle(int n)
{
    if (n < 1 || n > std::min(vertexCount, kMaxVertices))
        return {n, n};
    const VertexFraction& f = vertices[static_cast<std::size_t>(n - 1)];
    return FractionPoint(shapeRect, f.x, f.y);
}

CRect CFoldLine::GetHandleRect(int n)
{
    CPoint p = GetHandle(n);
    return {p.x - 4, p.y - 4, p.x + 4, p.y + 4};
}

int CFoldLine::GetHandleCursor(int) { return kCursorSizeNWSE; }

int CFoldLine::HitTestHandle(int x, int y)
{
    std::vector<CPoint> p = VertexPositions(vertices, vertexCount, shapeRect);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (StrictlyInside({p[i].x - 4, p[i].y - 4, p[i].x + 4, p[i].y + 4}, x, y))
            return static_cast<int>(i) + 1;
    const CRect probe{x - 1, y - 1, x + 1, y + 1};
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const CPoint a = p[i], b = p[i + 1];
        const int sx = a.x < b.x ? 1 : -1;
        const int sy = a.y >= b.y ? 1 : -1;
        const std::vector<CPoint> band{{a.x - 4 * sx, a.y - 4 * sy},
                                       {a.x + 4 * sx, a.y + 4 * sy},
                                       {b.x + 4 * sx, b.y + 4 * sy},
                                       {b.x - 4 * sx, b.y - 4 * sy}};
        if (RectMeetsPolygon(band, probe))
            return 0;
    }
    return -1;
}

void CFoldLine::MoveHandleTo(int n, int x, int y)
{
    if (MoveVertex(vertices, vertexCount, shapeRect, n, x, y))
        position = shapeRect;
}

bool PointNearSegment(CPoint a, CPoint b, int x, int y, int reach)
{
    if (a.x == b.x)
        return PtInRect(NormalizeRect({a.x - 3, a.y - 3, b.x + 3, b.y + 3}), x, y);
    const CRect box{std::min(a.x, b.x), std::min(a.y, b.y) - 3, std::max(a.x, b.x), std::max(a.y, b.y) + 3};
    if (!PtInRect(box, x, y))
        return false;
    const double k = (static_cast<double>(a.y) - b.y) / (static_cast<double>(a.x) - b.x);
    const double d = std::fabs(a.y - k * a.x + k * x - y) / std::sqrt(k * k + 1);
    return std::trunc(d) < reach;
}

bool CFoldLine::HitTest(int x, int y)
{
    std::vector<CPoint> p = VertexPositions(vertices, vertexCount, shapeRect);
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (PointNearSegment(p[i], p[i + 1], x, y, 4))
            return true;
    for (CPoint v : p)
        if (StrictlyInside({v.x - 4, v.y - 4, v.x + 4, v.y + 4}, x, y))
            return true;
    return false;
}

void CFoldLine::Flip(int kind)
{
    if (kind == 0 || kind == 1) {
        shapeRect = TurnVertices(vertices, vertexCount, shapeRect, kind);
        position = shapeRect;
    } else {
        MirrorVertices(vertices, vertexCount, kind);
    }
}

void CFoldLine::DrawHandleDrag(DrawContext& dc, int x, int y, int n)
{
    std::vector<CPoint> p = VertexPositions(vertices, vertexCount, shapeRect);
    dc.Save();
    dc.SetPen(LogPen{PS_DOT, {1, 1}, backColour});
    dc.Polyline(p);
    if (n >= 1 && n <= static_cast<int>(p.size()) && !(p[static_cast<std::size_t>(n - 1)] == CPoint{x, y})) {
        p[static_cast<std::size_t>(n - 1)] = {x, y};
        dc.SetPen(DottedPen());
        dc.Polyline(p);
    }
    dc.Restore();
}

void CFoldLine::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, lineColour});
    dc.Polyline(VertexPositions(vertices, vertexCount, shapeRect));
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
