// Rectangles, points and rounding of picture coordinates.
#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dcs::graphics {

// Provides the integer arithmetic for picture rectangles and points. Sums, products and
// conversions that could leave the range of int are done in 64 bits or floating point and then
// limited. FractionPoint and FractionOf convert between positions and fractions of a span.
CRect NormalizeRect(const CRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

CRect InflateRect(const CRect& r, int dx, int dy)
{
    // Widening before the sum and before the negation keeps extreme edges and margins from
    // overflowing.
    auto at = [](int a, std::int64_t d) { return ClampCoordinate(static_cast<std::int64_t>(a) + d); };
    return {at(r.left, -std::int64_t{dx}), at(r.top, -std::int64_t{dy}), at(r.right, dx), at(r.bottom, dy)};
}

bool PtInRect(const CRect& r, int x, int y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

bool StrictlyInside(const CRect& r, int x, int y) { return r.left < x && x < r.right && r.top < y && y < r.bottom; }

int ClampCoordinate(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, -kMaxComputedCoordinate, kMaxComputedCoordinate));
}

int TruncCoordinate(double v)
{
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(v))
        return 0;
    // The clamp must precede the cast, as an out-of-range conversion is undefined too.
    v = std::clamp(std::trunc(v), -static_cast<double>(kMaxComputedCoordinate),
                   static_cast<double>(kMaxComputedCoordinate));
    return static_cast<int>(v);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    bool negative = (p < 0) != (c < 0);
    std::int64_t ap = std::llabs(p), ac = std::llabs(static_cast<std::int64_t>(c));
    // Adding half the divisor to the magnitudes rounds halves away from zero: 7 / 2 becomes (7 +
    // 1) / 2 = 4, and -7 / 2 becomes -4.
    std::int64_t q = (ap + ac / 2) / ac;
    q = negative ? -q : q;
    return static_cast<int>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

// For edges 10 and 20 and a fraction of 0.25, 12.5 is truncated to 12.
CPoint FractionPoint(const CRect& r, float fx, float fy)
{
    float x = static_cast<float>(r.left) + static_cast<float>(RectWidth(r)) * fx;
    float y = static_cast<float>(r.top) + static_cast<float>(RectHeight(r)) * fy;
    return {TruncCoordinate(x), TruncCoordinate(y)};
}

float FractionOf(int p, int origin, int span)
{
    if (span == 0)
        return 0.0f;
    return static_cast<float>(p - origin) / static_cast<float>(span);
}

} // namespace dcs::graphics
