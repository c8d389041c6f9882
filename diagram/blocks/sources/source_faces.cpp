// Face parts shared by the signal sources.
#include "diagram/blocks/sources/source_faces.h"

#include "platform/draw/draw_context.h"

namespace dcs::diagram {

namespace {

// The frame of the scaled pictures.
struct ScaledFrame {
    int x0, w, y0, h;
    explicit ScaledFrame(const BlockFace& f)
        : x0(f.Left() + 4), w((f.Right() - 6) - x0), y0(f.Top() - 4), h((f.Bottom() + 6) - y0)
    {
    }
    CPoint corner() const { return {x0 + 2 * w / 20, y0 + 14 * h / 15}; }
    CPoint top() const { return {x0 + 8 * w / 10, y0 + 2 * h / 10}; }
};

} // namespace

void DrawSourceAxes(const BlockFace& face)
{
    face.Lines({{6, 6}, {6, 23}});
    face.Lines({{6, 23}, {34, 23}});
}

void DrawSineWave(const BlockFace& face)
{
    face.Lines({{6, 6}, {6, 24}});
    face.Lines({{6, 15}, {34, 15}});
    // The drawing context turns an arc the way the logical angle decreases (clockwise on the page,
    // whose y grows upward): each half wave runs from its end at the other side.
    const CRect first{face.At({6, 6}).x, face.At({6, 6}).y, face.At({18, 24}).x, face.At({18, 24}).y};
    face.dc().Arc(first, face.At({6, 15}), face.At({18, 15}));
    const CRect second{face.At({18, 6}).x, face.At({18, 6}).y, face.At({30, 24}).x, face.At({30, 24}).y};
    face.dc().Arc(second, face.At({30, 15}), face.At({18, 15}));
}

void DrawScaledAxes(const BlockFace& face)
{
    const ScaledFrame s(face);
    const CPoint corner = s.corner();
    face.dc().Polyline({{corner.x, s.y0 + s.h / 15}, corner, {s.x0 + 19 * s.w / 20, corner.y}});
}

void DrawScaledStep(const BlockFace& face)
{
    const ScaledFrame s(face);
    const int x = s.x0 + 2 * s.w / 10;
    face.dc().Polyline({{x, s.corner().y}, {x, s.top().y}, s.top()});
}

void DrawScaledRamp(const BlockFace& face)
{
    const ScaledFrame s(face);
    face.dc().Polyline({s.corner(), s.top()});
}

} // namespace dcs::diagram
