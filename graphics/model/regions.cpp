// Ellipse, rounded-rectangle and polygon regions of the hit tests.
#include "graphics/model/regions.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>

namespace dcs::graphics {

namespace {

// Decides whether a pixel, taken at its centre, falls inside a filled ellipse, rounded rectangle
// or polygon. The ellipse test and the rounded corners share one scaled-distance check, which
// reports false when a half-axis is zero or negative. The polygon test counts edge crossings, and
// the rectangle test repeats it pixel by pixel until one hits.
bool insideEllipse(double cx, double cy, double a, double b, double px, double py)
{
    if (a <= 0 || b <= 0)
        return false;
    double dx = (px - cx) / a, dy = (py - cy) / b;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

bool PointInEllipse(const CRect& rect, int x, int y)
{
    CRect r = NormalizeRect(rect);
    double a = RectWidth(r) / 2.0, b = RectHeight(r) / 2.0;
    return insideEllipse(r.left + a, r.top + b, a, b, x + 0.5, y + 0.5);
}

bool PointInRoundRect(const CRect& rect, int cornerWidth, int cornerHeight, int x, int y)
{
    CRect r = NormalizeRect(rect);
    if (!PtInRect(r, x, y))
        return false;
    double rx = std::min<double>(std::max(cornerWidth, 0), RectWidth(r)) / 2.0;
    double ry = std::min<double>(std::max(cornerHeight, 0), RectHeight(r)) / 2.0;
    if (rx <= 0 || ry <= 0)
        return true;
    double px = x + 0.5, py = y + 0.5;
    double left = r.left + rx, right = r.right - rx, top = r.top + ry, bottom = r.bottom - ry;
    // Clamping to the inner rectangle yields the centre of the nearest corner ellipse. With left
    // edge 0 and rx = 5, x = 2 gives px = 2.5 and cx = 5.
    double cx = px < left ? left : (px > right ? right : px);
    double cy = py < top ? top : (py > bottom ? bottom : py);
    if (cx == px || cy == py)
        return true; // within the straight parts
    return insideEllipse(cx, cy, rx, ry, px, py);
}

bool PointInPolygon(const std::vector<CPoint>& points, int x, int y)
{
    if (points.size() < 3)
        return false;
    double px = x + 0.5, py = y + 0.5;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
        // Comparing strictly on both ends counts a shared vertex once and skips horizontal edges,
        // whose division below would be by zero.
        if ((yi > py) != (yj > py)) {
            double xCross = xi + (py - yi) * (xj - xi) / (yj - yi);
            if (px < xCross)
                inside = !inside;
        }
    }
    return inside;
}

bool RectMeetsPolygon(const std::vector<CPoint>& points, const CRect& rect)
{
    CRect r = NormalizeRect(rect);
    // Right and bottom are exclusive, so an empty rectangle tests no pixel.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (PointInPolygon(points, x, y))
                return true;
    return false;
}

} // namespace dcs::graphics
