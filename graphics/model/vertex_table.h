// The vertex tables of polylines and polygons: up to 40 vertices, each held as the fractions of
// the owning rectangle's width and height from its left and top edges, so that moving or resizing
// the rectangle moves and scales the figure without touching the table.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/geometry.h"

#include <array>
#include <vector>

namespace dcs::graphics {

inline constexpr int kMaxVertices = 40;

struct VertexFraction {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const VertexFraction&, const VertexFraction&) = default;
};
using VertexArray = std::array<VertexFraction, kMaxVertices>;

// The first `count` vertices in picture coordinates: (trunc(L + W * fx), trunc(T + H * fy)).
std::vector<CPoint> VertexPositions(const VertexArray& v, int count, const CRect& r);
// The normalised bounding box of the points; the fractions of the first points.size() vertices
// are recomputed against it (0 on an axis where the box has no extent).
CRect FitVertices(VertexArray& v, const std::vector<CPoint>& points);
// A quarter turn about the centre of r, kind 1 clockwise and kind 0 anticlockwise as seen on the
// screen; returns the new rectangle, the bounding box of the turned vertices.
CRect TurnVertices(VertexArray& v, int count, const CRect& r, int kind);
// Mirror top to bottom (kind 2: fy = 1 - fy) or left to right (kind 3: fx = 1 - fx).
void MirrorVertices(VertexArray& v, int count, int kind);
// Puts vertex n (from 1) at (x, y) and refits r and the fractions; false (nothing changed) when the
// vertex is there already or n is no vertex.
bool MoveVertex(VertexArray& v, int count, CRect& r, int n, int x, int y);
// `count` pairs of float32 (fx, fy), as stored.
void ExchangeVertices(CArchive& ar, VertexArray& v, int count);

} // namespace dcs::graphics
