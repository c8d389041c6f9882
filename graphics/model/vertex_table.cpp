// Vertex tables of polylines and polygons.
#include "graphics/model/vertex_table.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

#include <algorithm>
#include <cstdint>

namespace dcs::graphics {

// Converts vertices between stored fractions and picture coordinates, and edits them.
// VertexPositions goes from fractions to points; FitVertices goes back and yields the rectangle
// the new fractions belong to. Turning and moving a vertex both end in FitVertices, so fractions
// and rectangle must be taken over together. Mirroring and the archive exchange touch the
// fractions alone.
std::vector<CPoint> VertexPositions(const VertexArray& v, int count, const CRect& r)
{
    std::vector<CPoint> out;
    count = std::clamp(count, 0, kMaxVertices);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(FractionPoint(r, v[static_cast<std::size_t>(i)].x, v[static_cast<std::size_t>(i)].y));
    return out;
}

CRect FitVertices(VertexArray& v, const std::vector<CPoint>& points)
{
    if (points.empty())
        return {};
    // Starting from the first point, not from a zero rectangle, keeps the origin out of the box.
    CRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (CPoint p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    std::size_t n = std::min(points.size(), v.size());
    for (std::size_t i = 0; i < n; ++i) {
        v[i].x = FractionOf(points[i].x, box.left, RectWidth(box));
        v[i].y = FractionOf(points[i].y, box.top, RectHeight(box));
    }
    return box;
}

CRect TurnVertices(VertexArray& v, int count, const CRect& r, int kind)
{
    // The sums are made in 64 bits because two int coordinates can overflow when added.
    const std::int64_t cx = (static_cast<std::int64_t>(r.left) + r.right) / 2;
    const std::int64_t cy = (static_cast<std::int64_t>(r.top) + r.bottom) / 2;
    const std::int64_t hw = (static_cast<std::int64_t>(r.right) - r.left) / 2;
    const std::int64_t hh = (static_cast<std::int64_t>(r.bottom) - r.top) / 2;
    const float w = static_cast<float>(RectWidth(r)), h = static_cast<float>(RectHeight(r));
    count = std::clamp(count, 0, kMaxVertices);
    std::vector<CPoint> turned;
    for (int i = 0; i < count; ++i) {
        const VertexFraction f = v[static_cast<std::size_t>(i)];
        const std::int64_t dy = TruncCoordinate(h * f.y), dx = TruncCoordinate(w * f.x);
        // For r = (0, 0, 100, 40) the centre is (50, 20), hw is 50 and hh is 20. The top left
        // vertex (0, 0) goes to (70, -30) clockwise, the new top right corner, and to (30, 70)
        // anticlockwise, the new bottom left.
        if (kind == 1)
            turned.push_back({ClampCoordinate(cx + hh - dy), ClampCoordinate(cy - hw + dx)});
        else
            turned.push_back({ClampCoordinate(cx - hh + dy), ClampCoordinate(cy + hw - dx)});
    }
    // Without vertices FitVertices would return an empty rectangle, so r is kept.
    if (turned.empty())
        return r;
    return FitVertices(v, turned);
}

void MirrorVertices(VertexArray& v, int count, int kind)
{
    count = std::clamp(count, 0, kMaxVertices);
    for (int i = 0; i < count; ++i) {
        VertexFraction& f = v[static_cast<std::size_t>(i)];
        if (kind == 2)
            f.y = 1.0f - f.y;
        else if (kind == 3)
            f.x = 1.0f - f.x;
    }
}

bool MoveVertex(VertexArray& v, int count, CRect& r, int n, int x, int y)
{
    if (n < 1 || n > std::clamp(count, 0, kMaxVertices))
        return false;
    std::vector<CPoint> points = VertexPositions(v, count, r);
    CPoint& p = points[static_cast<std::size_t>(n - 1)];
    if (p.x == x && p.y == y)
        return false;
    p = {x, y};
    // One moved vertex can shift the box, which changes the fractions of the others too, so the
    // whole table is refitted.
    r = FitVertices(v, points);
    return true;
}

void ExchangeVertices(CArchive& ar, VertexArray& v, int count)
{
    count = std::clamp(count, 0, kMaxVertices);
    for (int i = 0; i < count; ++i) {
        // The count is not exchanged here, so a loading caller must know it first.
        ExchangeFloat(ar, v[static_cast<std::size_t>(i)].x);
        ExchangeFloat(ar, v[static_cast<std::size_t>(i)].y);
    }
}

} // namespace dcs::graphics
