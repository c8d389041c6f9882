// Point tests against the filled figures of the hit tests: ellipse, rounded rectangle and polygon
// regions. A point (x, y) stands for the pixel whose centre is (x + 0.5, y + 0.5); a region holds
// the pixels whose centres lie inside the figure.
#pragma once

#include "platform/draw/geometry.h"

#include <vector>

namespace dcs::graphics {

// The ellipse inscribed in r.
bool PointInEllipse(const CRect& r, int x, int y);
// r with its corners rounded by quarters of a cornerWidth x cornerHeight ellipse.
bool PointInRoundRect(const CRect& r, int cornerWidth, int cornerHeight, int x, int y);
// The polygon through the points, filled by the alternate (even-odd) rule.
bool PointInPolygon(const std::vector<CPoint>& points, int x, int y);
// Whether any pixel of r (left and top inclusive) lies in the polygon region.
bool RectMeetsPolygon(const std::vector<CPoint>& points, const CRect& r);

} // namespace dcs::graphics
