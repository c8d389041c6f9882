// Rectangles, points and rounding of picture coordinates. Pictures have y growing downward: a
// normalised rectangle has left <= right and top <= bottom, and a point lies in a rectangle when
// left <= x < right and top <= y < bottom.
#pragma once

#include "platform/draw/geometry.h"

#include <cstdint>

namespace dcs::graphics {

// Coordinates that a stored record may hold: far beyond any picture, yet small enough that sums and
// differences of a few of them stay inside int.
constexpr int kMaxStoredCoordinate = 1 << 28;
// Coordinates computed from fractions and other stored numbers are held within this bound.
constexpr int kMaxComputedCoordinate = 1 << 29;

inline int RectWidth(const CRect& r) { return r.right - r.left; }
inline int RectHeight(const CRect& r) { return r.bottom - r.top; }
inline CPoint TopLeft(const CRect& r) { return {r.left, r.top}; }
inline CPoint BottomRight(const CRect& r) { return {r.right, r.bottom}; }

CRect NormalizeRect(const CRect& r);
// r grown by dx and dy on each side, its edges held within kMaxComputedCoordinate (a stored
// rectangle may lie anywhere).
CRect InflateRect(const CRect& r, int dx, int dy);
// left <= x < right and top <= y < bottom.
bool PtInRect(const CRect& r, int x, int y);
// left < x < right and top < y < bottom.
bool StrictlyInside(const CRect& r, int x, int y);

// A computed coordinate held within kMaxComputedCoordinate.
int ClampCoordinate(std::int64_t v);
// Truncation toward zero of a floating-point coordinate (NaN gives 0), held within the bound.
int TruncCoordinate(double v);
// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// The point at the fractions (fx, fy) of r's width and height from its left and top edges,
// computed in single precision as the stored fractions are, truncated toward zero.
CPoint FractionPoint(const CRect& r, float fx, float fy);
// The fraction of `span` that `p - origin` is; 0 when the span is 0.
float FractionOf(int p, int origin, int span);

} // namespace dcs::graphics
